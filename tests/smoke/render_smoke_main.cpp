// Opens the real window, draws a test frame with every kind of drawing the
// renderer has, saves it as a PNG and checks the pixels where things were put.
// Usage: render_smoke OUTPUT.png      (exit 0: all checks held)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

using namespace eng;

namespace {

// The scene is painted with these colours, and the checks at the end of main compare sampled
// pixels with kRoad, kRoute, kMarker and kMinimapClear, so a change here moves both sides at once.
// kGrass and kCarPaint are checked only through the balance of their channels.
const glm::vec4 kGrass{0.45f, 0.62f, 0.30f, 1.0f};
const glm::vec4 kRoad{0.30f, 0.30f, 0.32f, 1.0f};
const glm::vec4 kRoute{0.10f, 0.75f, 1.00f, 1.0f};
const glm::vec4 kCarPaint{0.86f, 0.16f, 0.12f, 1.0f};
const glm::vec4 kMarker{1.00f, 0.85f, 0.10f, 1.0f};
const glm::vec4 kMinimapClear{0.08f, 0.10f, 0.16f, 1.0f};

// The body parts are white so that the draw item's colour decides the paint: one mesh serves as
// the red and the blue car. The body is 4 long and centred on z = 0, so its ends lie at z = -2 and
// 2, which the check of the tail relies on.
MeshData CarMesh() {
  MeshBuilder b;
  const glm::vec4 white(1), glass(0.25f, 0.32f, 0.38f, 1), tyre(0.12f, 0.12f, 0.13f, 1);
  b.Add(MeshFactory::RoundedBox({1.8f, 0.6f, 4.0f}, 0.15f, 2), glm::vec3(0, 0.6f, 0), glm::quat(1, 0, 0, 0),
        glm::vec3(1), white);
  b.Add(MeshFactory::RoundedBox({1.6f, 0.55f, 2.0f}, 0.12f, 2), glm::vec3(0, 1.15f, 0.25f),
        glm::quat(1, 0, 0, 0), glm::vec3(1), white);
  // Side and rear windows, set just proud of the cabin.
  b.Add(MeshFactory::Box({1.62f, 0.32f, 1.6f}), glm::vec3(0, 1.17f, 0.25f), glm::quat(1, 0, 0, 0),
        glm::vec3(1), glass);
  // This box is 2.02 long around a cabin of 2.0, so the glass stands out by 0.01 at each end.
  // Equal sizes would put both surfaces in one plane and make them flicker.
  b.Add(MeshFactory::Box({1.4f, 0.32f, 2.02f}), glm::vec3(0, 1.17f, 0.25f), glm::quat(1, 0, 0, 0),
        glm::vec3(1), glass);
  // A cylinder stands along y, as the tree trunk shows, so a quarter turn about z lays the wheel's
  // axle along x. The centre height equals the radius, 0.36, which makes the wheels touch y = 0.
  glm::quat side = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.3f, 1.3f})
      b.Add(MeshFactory::Cylinder(0.36f, 0.3f, 12), glm::vec3(x, 0.36f, z), side, glm::vec3(1), tyre);
  return b.Build();
}

MeshData HouseMesh(const glm::vec4& walls, const glm::vec4& roof) {
  MeshBuilder b;
  b.Add(MeshFactory::Box({6, 4, 6}), glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0), glm::vec3(1), walls);
  // The walls end at y = 4 and the roof is 2.6 high around y = 5.3, so it spans 4.0 to 6.6. With
  // four sides and a radius of 4.6 its edges lie about 3.25 from the middle, 0.25 beyond the walls
  // once the eighth of a turn lines them up.
  b.Add(MeshFactory::Cone(4.6f, 0, 2.6f, 4), glm::vec3(0, 5.3f, 0),
        glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0)), glm::vec3(1), roof);
  b.Add(MeshFactory::Box({1.2f, 2.2f, 0.1f}), glm::vec3(0, 1.1f, 3.0f), glm::quat(1, 0, 0, 0),
        glm::vec3(1), glm::vec4(0.35f, 0.22f, 0.15f, 1));
  return b.Build();
}

MeshData TreeMesh() {
  MeshBuilder b;
  b.Add(MeshFactory::Cylinder(0.2f, 1.6f, 6), glm::vec3(0, 0.8f, 0), glm::quat(1, 0, 0, 0), glm::vec3(1),
        glm::vec4(0.42f, 0.28f, 0.18f, 1));
  b.Add(MeshFactory::Cone(1.4f, 0, 3.2f, 7), glm::vec3(0, 3.0f, 0), glm::quat(1, 0, 0, 0), glm::vec3(1),
        glm::vec4(0.22f, 0.48f, 0.24f, 1));
  return b.Build();
}

DrawItem Item(MeshHandle mesh, const glm::mat4& model, const glm::vec4& color, bool isStatic,
              bool castsShadow = true) {
  DrawItem d;
  d.mesh = mesh;
  d.model = model;
  d.color = color;
  d.isStatic = isStatic;
  d.castsShadow = castsShadow;
  return d;
}

// Applied to a point from right to left: scale, then yaw, then translation. The scale therefore
// works along the mesh's own axes, and p is where the mesh origin ends up.
glm::mat4 At(glm::vec3 p, float yaw = 0.0f, glm::vec3 scale = glm::vec3(1)) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1), p), yaw, glm::vec3(0, 1, 0)), scale);
}

struct Picture {
  int width, height;
  std::vector<uint8_t> rgba;  // top-down
  // Averages the square of (2r + 1) pixels a side around x, y: 9 pixels for r = 1, a single one
  // for r = 0. Coordinates are clamped, so a point outside the picture yields the colour of the
  // nearest edge rather than reading past the buffer.
  glm::vec3 At(int x, int y, int r = 1) const {
    glm::vec3 sum(0);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        int px = std::clamp(x + dx, 0, width - 1), py = std::clamp(y + dy, 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
        sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
        ++n;
      }
    return sum / static_cast<float>(n);
  }
};

// Rec. 709 weights, which add up to 1, applied directly to the stored pixel values.
float Luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

int failures = 0;
// A failed check is only counted, so the later ones still run and print; main turns the count into
// the exit code. The seen colour is just printed, and checks without a sample pass zero.
void Check(bool ok, const std::string& what, glm::vec3 seen) {
  std::printf("%s %-48s seen (%.2f %.2f %.2f)\n", ok ? "ok  " : "FAIL", what.c_str(), seen.r, seen.g, seen.b);
  if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "render_smoke.png";
  SdlWindow window;
  // The window comes first because the renderer's GL calls need a current context.
  if (!window.Open()) {
    std::fprintf(stderr, "render_smoke: no window (is a display available?)\n");
    return 1;
  }
  GlesRenderer renderer;
  if (!renderer.Initialise()) {
    std::fprintf(stderr, "render_smoke: the GL renderer did not start\n");
    return 1;
  }
  // This one size drives the viewport, the aspect ratio, the pixel readback and the projection of
  // check points, so they all agree on where a pixel is.
  const glm::ivec2 size = window.DrawableSize();
  std::printf("drawable %dx%d\n", size.x, size.y);

  // ---- meshes
  MeshHandle cube = renderer.UploadMesh(MeshFactory::Box());
  MeshHandle ground = renderer.UploadMesh(MeshFactory::Plane(600, 600));
  MeshHandle car = renderer.UploadMesh(CarMesh());
  MeshHandle tree = renderer.UploadMesh(TreeMesh());
  MeshHandle houses[3] = {
      renderer.UploadMesh(HouseMesh({0.95f, 0.88f, 0.72f, 1}, {0.72f, 0.28f, 0.20f, 1})),
      renderer.UploadMesh(HouseMesh({0.80f, 0.86f, 0.92f, 1}, {0.35f, 0.38f, 0.45f, 1})),
      renderer.UploadMesh(HouseMesh({0.93f, 0.72f, 0.52f, 1}, {0.50f, 0.30f, 0.22f, 1}))};
  MeshHandle lampBulb = renderer.UploadMesh(MeshFactory::Sphere(0.25f, 8, 6));

  // ---- the world
  RenderFrame frame;
  frame.sun.direction = glm::normalize(glm::vec3(0.5f, -0.75f, -0.45f));
  frame.sun.color = {1.0f, 0.90f, 0.74f};
  frame.sun.intensity = 1.05f;
  frame.ambient = {0.47f, 0.49f, 0.57f};
  frame.fog = {true, {0.70f, 0.80f, 0.90f}, 45.0f, 260.0f};

  frame.items.push_back(Item(ground, glm::mat4(1), kGrass, true, false));
  // The slab is 0.04 thick around y = 0.02, so the road surface is at y = 0.04. The cars, the
  // route and the road check points use that same height.
  frame.items.push_back(Item(cube, At({0, 0.02f, -100}, 0, {8, 0.04f, 500}), kRoad, true, false));
  frame.items.push_back(Item(cube, At({-100, 0.02f, -30}, 0, {500, 0.04f, 8}), kRoad, true, false));
  // A town: rows of houses along both roads, trees between them.
  int houseCount = 0, treeCount = 0;
  for (int row = -12; row <= 12; ++row)
    for (int side : {-1, 1}) {
      float z = -30.0f + row * 14.0f;
      for (int depth = 0; depth < 3; ++depth) {
        float x = side * (14.0f + depth * 16.0f);
        // Only row 0 is skipped, since the next rows are already 14 away from z = -30. That leaves
        // 24 rows of 2 sides and 3 depths: 144 houses and as many trees.
        if (std::abs(z + 30.0f) < 12.0f) continue;  // keep the crossing open
        // The 99 keeps the sum from going negative, where % would give a negative index: the
        // smallest case, row -12, side -1, depth 0, gives -84 - 3 + 99 = 12, so k = 0. Being a
        // multiple of 3, it does not alter the pattern.
        int k = (row * 7 + side * 3 + depth * 5 + 99) % 3;
        // The door is on the mesh's +z side; a yaw of minus a quarter turn points it to -x, so
        // houses on the right face the road at x = 0, and those on the left mirror that.
        frame.items.push_back(Item(houses[k], At({x, 0, z}, side > 0 ? -glm::half_pi<float>() : glm::half_pi<float>()),
                                   glm::vec4(1), true));
        ++houseCount;
        frame.items.push_back(Item(tree, At({x + side * 6.5f, 0, z + 6.0f}, 0.0f, glm::vec3(0.8f + 0.1f * k)),
                                   glm::vec4(1), true));
        ++treeCount;
      }
    }
  for (int i = -20; i <= 20; ++i) {
    if (std::abs(i * 12.0f) < 12.0f) continue;
    frame.items.push_back(Item(houses[(i + 30) % 3], At({i * 12.0f, 0, -48.0f}), glm::vec4(1), true));
    frame.items.push_back(Item(cube, At({i * 12.0f + 6, 0.5f, -14.0f}, 0, {1.0f, 1.0f, 1.0f}),
                               glm::vec4(0.6f, 0.55f, 0.5f, 1), true));
    houseCount++;
  }
  // Kerb stones and a lamp with a glowing bulb.
  for (int i = 0; i < 120; ++i)
    for (float x : {-4.3f, 4.3f})
      frame.items.push_back(Item(cube, At({x, 0.1f, 40.0f - i * 2.0f}, 0, {0.3f, 0.2f, 1.6f}),
                                 glm::vec4(0.78f, 0.76f, 0.72f, 1), true));
  frame.items.push_back(Item(cube, At({-5.5f, 2.0f, -6.0f}, 0, {0.15f, 4.0f, 0.15f}),
                             glm::vec4(0.2f, 0.2f, 0.22f, 1), true));
  DrawItem bulb = Item(lampBulb, At({-5.5f, 4.1f, -6.0f}), glm::vec4(1, 0.95f, 0.8f, 1), true, false);
  bulb.emissive = {0.8f, 0.7f, 0.4f};
  frame.items.push_back(bulb);

  // The player's car (dynamic: it moves), a second parked car.
  frame.items.push_back(Item(car, At({0.0f, 0.04f, 0.0f}), kCarPaint, false));
  frame.items.push_back(Item(car, At({-2.2f, 0.04f, -9.0f}, 0.1f), glm::vec4(0.2f, 0.45f, 0.85f, 1), false));

  // The route on the road ahead, and confetti.
  frame.lines.push_back({{{1.8f, 0.04f, -3}, {1.8f, 0.04f, -22}, {-4, 0.04f, -30}, {-30, 0.04f, -30}},
                         0.6f, kRoute, {0, 1, 0}, 0});
  ParticleBatch confetti;
  const glm::vec4 colours[4] = {{1, 0.3f, 0.5f, 1}, {0.3f, 0.9f, 0.4f, 1}, {1, 0.9f, 0.2f, 1}, {0.4f, 0.6f, 1, 1}};
  for (int i = 0; i < 160; ++i) {
    // Steps of about 137.5 degrees, the golden angle, with a growing radius spread the pieces in a
    // spiral without visible spokes. The radius runs from 1.0 to 1.0 + 0.03 * 159 = 5.77.
    float a = i * 2.39996f, r = 1.0f + 0.03f * i;
    confetti.positions.push_back({std::cos(a) * r, 2.6f + 0.02f * (i % 37), -3.0f + std::sin(a) * r});
    confetti.colors.push_back(colours[i % 4]);
  }
  confetti.sizes = {0.16f};
  // Bit 1 is cleared in the culling masks of the minimap and the mirror, so this layer keeps the
  // particles out of both.
  confetti.layer = 1;
  frame.particles.push_back(confetti);
  ParticleBatch marker;  // one big marker to check the billboard pass
  marker.positions = {{-3.0f, 2.2f, 2.0f}};
  marker.sizes = {0.7f};
  marker.colors = {kMarker};
  marker.layer = 1;
  frame.particles.push_back(marker);

  // ---- cameras: the minimap into a texture first, then the main view.
  RenderTextureHandle minimap = renderer.CreateRenderTexture(320, 320);
  // The camera looks straight down, so the up vector cannot be y; -z makes the road ahead point up
  // on the map. It sits right above the origin, which puts the player's car in the centre.
  RenderCamera top = RenderCamera::Orthographic({0, 80, 0}, {0, 0, 0}, {0, 0, -1}, 22.0f, 1.0f, 1.0f, 200.0f);
  top.target = minimap;
  top.clearColor = kMinimapClear;
  top.cullingMask = ~(1u << 1);  // no particles on the map
  // From a height of 80 the ground would lie beyond the fog's start at 45 and take on its tint.
  top.fog = false;
  frame.cameras.push_back(top);

  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  RenderCamera main = RenderCamera::Perspective({4.5f, 4.2f, 9.5f}, {0, 0.6f, -3.0f}, glm::radians(55.0f),
                                                aspect, 0.3f, 400.0f);
  main.clearColor = glm::vec4(frame.fog.color, 1);
  frame.cameras.push_back(main);
  // An index into frame.cameras: 0 is the minimap and 1 the main view. Adding a camera before the
  // main one means changing this too.
  frame.shadowCamera = 1;
  // A rear-view mirror: its own viewport at the top of the window, drawn over the main view.
  const glm::vec4 mirrorRect(0.39f, 0.85f, 0.22f, 0.12f);
  // The viewport is given in fractions of the window, so its aspect is the window's times 0.22 /
  // 0.12. In a 1280x720 window that is 1.78 * 1.83, about 3.26. The camera stands at z = 2.4,
  // behind the tail at z = 2, and looks towards +z.
  RenderCamera mirror = RenderCamera::Perspective({0, 1.7f, 2.4f}, {0, 1.0f, 14.0f}, glm::radians(40.0f),
                                                  aspect * mirrorRect.z / mirrorRect.w, 0.3f, 300.0f);
  mirror.viewport = mirrorRect;
  mirror.cullingMask = ~(1u << 1);
  mirror.clearColor = glm::vec4(frame.fog.color, 1);
  frame.cameras.push_back(mirror);

  // Converts pixels to window fractions, so the map stays 260 pixels square with a margin of 20 at
  // the right and top. At 1280x720 the rectangle starts at x = 1 - 280 / 1280 = 0.781 and y = 1 -
  // 280 / 720 = 0.611, with y counted from the bottom.
  const float px = 1.0f / static_cast<float>(size.x), py = 1.0f / static_cast<float>(size.y);
  const float side = 260.0f;
  glm::vec4 mapRect(1.0f - (20.0f + side) * px, 1.0f - (20.0f + side) * py, side * px, side * py);
  frame.images.push_back({minimap, mapRect, glm::vec4(1)});

  // Two frames: the first one also builds the static batches.
  for (int i = 0; i < 2; ++i) renderer.Render(frame, size);
  const RenderStats& s = renderer.Stats();
  std::printf("items %zu (houses %d, trees %d), static %d in %d batches; cameras %d; draw calls %d "
              "(shadow %d); triangles %lld\n",
              frame.items.size(), houseCount, treeCount, s.staticItems, s.staticBatches, s.cameras,
              s.drawCalls, s.shadowDrawCalls, static_cast<long long>(s.triangles));

  // Must come before SwapBuffers, since the back buffer's contents are undefined after a swap.
  Picture pic{size.x, size.y, Screenshot::ReadPixels(size.x, size.y)};
  if (!Screenshot::WritePng(out, size.x, size.y, pic.rgba)) return 1;
  window.SwapBuffers();
  std::printf("wrote %s\n", out.c_str());

  // ---- checks
  const glm::mat4 vp = main.projection * main.view;
  // Takes a world point to a pixel of the main view: divide by w, map -1..1 to 0..1, and flip y
  // because the picture is top-down. At 1280x720, n = (0, 0.5) becomes (640, 180). The point must
  // lie in front of the camera, and nothing here tells whether something covers it.
  auto project = [&](glm::vec3 w) {
    glm::vec4 c = vp * glm::vec4(w, 1);
    glm::vec3 n = glm::vec3(c) / c.w;
    return glm::ivec2(static_cast<int>((n.x * 0.5f + 0.5f) * size.x),
                      static_cast<int>((1.0f - (n.y * 0.5f + 0.5f)) * size.y));
  };
  // The tolerance limits the distance over all three channels together: 0.1 allows an error of 0.1
  // in one channel, or about 0.057 in each.
  auto near = [](glm::vec3 a, glm::vec3 b, float tol) { return glm::length(a - b) < tol; };

  // Not blank: many distinct colours across the picture.
  {
    std::vector<bool> seen(1 << 15, false);
    int distinct = 0;
    for (size_t i = 0; i < pic.rgba.size(); i += 4) {
      // Keeps the top 5 bits of each channel, giving 32768 possible keys, so tiny differences in
      // shade do not count as new colours. For example (255, 128, 0) becomes 31 << 10 | 16 << 5 |
      // 0 = 32256.
      int key = (pic.rgba[i] >> 3) << 10 | (pic.rgba[i + 1] >> 3) << 5 | (pic.rgba[i + 2] >> 3);
      if (!seen[key]) {
        seen[key] = true;
        ++distinct;
      }
    }
    Check(distinct > 200, "picture has many colours (" + std::to_string(distinct) + ")", glm::vec3(0));
  }
  // A third of the way across lies left of the mirror, which starts at 0.39. The sample is also
  // the reference for the later checks that must not see sky.
  glm::vec3 sky = pic.At(size.x / 3, 4);
  Check(near(sky, frame.fog.color, 0.08f), "sky at the top is the clear colour", sky);

  // Lit grass beside the car; the shadow of the car's cabin on the road.
  glm::vec3 grass = pic.At(project({7.5f, 0, 1.0f}).x, project({7.5f, 0, 1.0f}).y, 2);
  Check(grass.g > grass.r && grass.g > grass.b && grass.g > 0.4f, "lit grass is green", grass);
  glm::vec3 roadLit = pic.At(project({2.6f, 0.04f, 3.2f}).x, project({2.6f, 0.04f, 3.2f}).y, 2);
  glm::vec3 cabin(0.5f, 1.3f, 0.3f);
  // Follows the sunlight from a point in the cabin down to the road surface at y = 0.04. The drop
  // is 1.26 and the normalised direction falls 0.744 per unit, so t is about 1.69 and the spot is
  // near (1.34, 0.04, -0.46), beside the car, whose wheels reach x = 1.
  float t = (cabin.y - 0.04f) / -frame.sun.direction.y;
  glm::vec3 shadowSpot = cabin + frame.sun.direction * t;
  glm::ivec2 sp = project(shadowSpot);
  glm::vec3 roadShadow = pic.At(sp.x, sp.y, 1);
  Check(Luma(roadShadow) < 0.7f * Luma(roadLit), "car shadow darker than the lit road", roadShadow);
  Check(near(roadLit, glm::vec3(kRoad) * 1.3f, 0.25f), "lit road is asphalt grey", roadLit);

  glm::ivec2 lp = project({1.8f, 0.04f, -12.0f});
  // Radius 0 reads one pixel, because the ribbon is only 0.6 wide and neighbouring pixels could
  // mix in road at this distance.
  glm::vec3 route = pic.At(lp.x, lp.y, 0);
  Check(near(route, glm::vec3(kRoute), 0.12f), "route ribbon shows its colour on the road", route);

  glm::ivec2 mp = project(marker.positions[0]);
  glm::vec3 mark = pic.At(mp.x, mp.y, 1);
  Check(near(mark, glm::vec3(kMarker), 0.1f), "billboard particle shows its colour", mark);

  glm::ivec2 cp = project({0.0f, 0.9f, 1.98f});  // the car's tail
  glm::vec3 paint = pic.At(cp.x, cp.y, 1);
  Check(paint.r > 0.4f && paint.r > 2.0f * paint.g, "the car is red", paint);

  // The minimap (top right): the red car in its middle, the dark clear colour
  // nowhere (the ground covers it), grass towards its corner.
  int mx = static_cast<int>((mapRect.x + mapRect.z * 0.5f) * size.x);
  int my = static_cast<int>((1.0f - (mapRect.y + mapRect.w * 0.5f)) * size.y);
  glm::vec3 mapCar = pic.At(mx, my, 1);
  Check(mapCar.r > 0.4f && mapCar.r > 2.0f * mapCar.g, "minimap shows the car in the middle", mapCar);
  glm::vec3 mapCorner = pic.At(static_cast<int>((mapRect.x + mapRect.z * 0.06f) * size.x),
                               static_cast<int>((1.0f - (mapRect.y + mapRect.w * 0.6f)) * size.y), 1);
  // The clear colour here would mean that the ground was not drawn into the texture; the sky
  // colour, that the map was not drawn over the main view.
  Check(!near(mapCorner, glm::vec3(kMinimapClear), 0.1f) && !near(mapCorner, sky, 0.1f),
        "minimap shows the ground, not the sky", mapCorner);

  // The mirror's lower part shows the road behind the car where the main view has sky.
  glm::vec3 mirrorRoad = pic.At(static_cast<int>((mirrorRect.x + mirrorRect.z * 0.5f) * size.x),
                                static_cast<int>((1.0f - (mirrorRect.y + mirrorRect.w * 0.1f)) * size.y), 1);
  Check(!near(mirrorRoad, sky, 0.12f), "rear-view mirror viewport shows the road", mirrorRoad);

  // The frame holds 615 items, 613 of them static, so the limit of 60 can only be met while static
  // items are drawn in batches rather than one by one.
  Check(s.drawCalls <= 60, "draw calls of three cameras (" + std::to_string(s.drawCalls) + ")", glm::vec3(0));
  std::printf("%s\n", failures ? "render smoke: FAILED" : "render smoke: all checks held");
  return failures ? 1 : 0;
}
