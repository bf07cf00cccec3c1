#pragma once

namespace game {

// The road tiles of the town grid. Unturned (rotation 0) a straight runs
// north-south, a T-junction runs east-west with its stem to the south, a bend
// joins the north and east edges; crossings and roundabouts join all four.
enum class RoadPiece { None, Straight, Crossing, TJunction, Bend, Roundabout };

}  // namespace game
