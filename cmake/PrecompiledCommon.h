// The headers nearly every file of ours includes, precompiled once per library
// (USEDCARS_PCH): together they are a fifth to a quarter of a file's compile
// time. Only third-party and standard headers belong here; a header of ours
// would rebuild everything whenever it changed.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#endif
