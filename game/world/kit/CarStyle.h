#pragma once

namespace game {

// The body styles the one car builder makes.
enum class CarStyle { Sedan, Hatchback, Suv, Pickup, SportsCar, Taxi, Bus, SchoolBus };

}  // namespace game
