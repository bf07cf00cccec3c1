/*
 * Draws a RenderFrame with OpenGL ES 3.0: the shadow map first, then each camera into the window
 * or a render texture, then screen images over the window. Batchable static items are merged into
 * GPU batches that are rebuilt when their signature changes; other opaque items are drawn
 * instanced by mesh, and translucent ones singly from far to near. Initialise must succeed with a
 * current context before meshes or render textures can be created, and a frame refers to both by
 * handle. Impl owns the GL objects and the per-frame scratch lists, so the steps inside Render
 * depend on their order.
 */
#include "engine/render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Debug.h"
#include "engine/render/StaticBatcher.h"

namespace eng {
namespace {

// ---------------------------------------------------------------- shaders

// Attribute slots shared by the lit and the depth program. Slots 3..8 are per
// instance; static batches leave them disabled and set constant values.
enum Attr : GLuint {
  // These numbers repeat the layout(location) values in the shader sources, so both must change
  // together.
  kPos = 0,
  kNormal = 1,
  kColor = 2,
  kModel0 = 3,  // 3..6: model matrix columns
  kInstColor = 7,
  kInstEmissive = 8,
};

// The model matrix comes from attributes, not a uniform, so one program serves instanced meshes
// and static batches. The sign s is that of the matrix's determinant: a mirrored model has a
// negative one, and without s its normals would point inwards. vNormal is not of unit length; the
// fragment shader normalises it.
const char* kLitVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec3 iEmissive;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmissive;
out vec3 vWorld;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  // Cofactor matrix: the inverse transpose up to scale, right for any scale.
  mat3 m = mat3(model);
  vec3 c0 = cross(m[1], m[2]);
  vec3 c1 = cross(m[2], m[0]);
  vec3 c2 = cross(m[0], m[1]);
  float s = dot(m[0], c0) < 0.0 ? -1.0 : 1.0;
  vNormal = s * (c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z);
  vColor = aColor * iColor;
  vEmissive = iEmissive;
  vWorld = world.xyz;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

// SunVisibility returns full light outside the shadow map, where there is nothing to compare with.
// Its bias grows from 0.0006 on faces towards the sun to 0.0024 on grazing ones, where one texel
// spans more depth. The factor 12 fades shadows over the outer twelfth of the map on each side.
// Ambient light runs from 0.7 for normals pointing down to 1.0 for normals pointing up. The max in
// the fog term avoids a division by zero when start and end are equal.
const char* kLitFs = R"(#version 300 es
precision highp float;
precision mediump sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmissive;
in vec3 vWorld;
in vec4 vShadow;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, end, on (0/1)
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float SunVisibility(float ndl) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (uShadowOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
    return 1.0;
  float bias = 0.0006 + 0.0018 * (1.0 - ndl);
  float z = p.z - bias;
  // One compare tap: linear filtering makes it a 2x2 percentage-closer filter.
  float v = texture(uShadowMap, vec3(p.xy, z));
  // Fade out towards the edge of the shadowed area instead of a hard border.
  vec2 e = min(p.xy, 1.0 - p.xy);
  float edge = clamp(min(e.x, e.y) * 12.0, 0.0, 1.0);
  return mix(1.0, v, edge);
}

void main() {
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, uToSun), 0.0);
  float sun = ndl > 0.0 ? ndl * SunVisibility(ndl) : 0.0;
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vec3 c = vColor.rgb * (ambient + uSunColor * sun) + vEmissive;
  float d = length(vWorld - uCameraPos);
  float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)";

// Uses the same slots for position and model matrix as the lit program, so the same vertex arrays
// feed both.
const char* kDepthVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// Writes no colour; the depth that the shadow map needs is stored by the rasteriser itself.
const char* kDepthFs = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Unlit, fogged: line ribbons.
const char* kLineVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Shared by lines and particles, so both of their vertex shaders must output vColor and vWorld.
const char* kUnlitFs = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  float d = length(vWorld - uCameraPos);
  float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uFogColor, f), vColor.a);
}
)";

// Billboards: one instance per particle, the corner from the vertex id.
const char* kParticleVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  vec3 p = iPosSize.xyz + (uCamRight * corner.x + uCamUp * corner.y) * iPosSize.w;
  vColor = iColor;
  vWorld = p;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kImageVs = R"(#version 300 es
precision highp float;
uniform vec4 uRect;
out vec2 vUv;
void main() {
  vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec2 p = uRect.xy + vUv * uRect.zw;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kImageFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uImage, vUv) * uTint; }
)";

// ---------------------------------------------------------------- data

struct Vertex {
  // Mesh and line vertices share this layout. The code fills it with positional braces, so the
  // field order matters there as well as in the attribute offsets.
  float pos[3];
  float normal[3];
  uint8_t color[4];
};

// One record per drawn item, copied as raw bytes into the instance buffer; DrawInstanced derives
// its attribute offsets from it.
struct Instance {
  float model[16];
  float color[4];
  float emissive[4];  // xyz used; w pads the record to 96 bytes
};
static_assert(sizeof(Instance) == 96, "instance record layout");

struct ParticleGpu {
  // World position in xyz and the billboard's side length in w.
  float posSize[4];
  float color[4];
};

// Centre and radius are in the mesh's own space; ResolveItems carries them into the world for each
// item.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  MeshData cpu;  // kept for static batching
};

struct GpuBatch {
  StaticBatcher::Key key;
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Indices for one viewing direction, not the length of the whole index buffer.
  GLsizei indexCount = 0;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
  int itemCount = 0;
};

struct GpuTarget {
  // Colour is a texture because images sample it later; depth is a renderbuffer, used only while
  // drawing into the target.
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    // A name the program does not use is cached as -1, a location that glUniform calls ignore.
    uniforms.emplace(name, loc);
    return loc;
  }
};

// The six view planes, taken from the rows of a view-projection matrix. A point is inside when -w
// <= x, y, z <= w, and each of these inequalities is one plane whose positive side faces inwards.
// Both tests may keep something that lies just outside near a corner, but they do not reject
// anything visible.
struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row has to be gathered across the four columns.
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  }
  // The planes are not normalised, so the radius is scaled by the length of each plane's normal.
  bool Sphere(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r * glm::length(glm::vec3(p))) return false;
    return true;
  }
  bool Box(const glm::vec3& mn, const glm::vec3& mx) const {
    for (const glm::vec4& p : planes) {
      // Picks the box corner farthest along the plane's normal; if even that one is behind the
      // plane, the whole box is.
      glm::vec3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
      if (glm::dot(glm::vec3(p), v) + p.w < 0.0f) return false;
    }
    return true;
  }
};

// Batches flatter than this are drawn after the others in DrawCamera.
constexpr float kFlatBatchHeight = 0.5f;  // metres

// Layers from 32 up are never visible; shifting a 32-bit mask that far would be undefined. With
// mask 0b1000, only layer 3 passes.
bool LayerVisible(uint32_t mask, uint8_t layer) { return layer < 32 && ((mask >> layer) & 1u); }

void FillInstance(Instance& inst, const glm::mat4& model, const glm::vec4& color,
                  const glm::vec3& emissive) {
  std::copy(glm::value_ptr(model), glm::value_ptr(model) + 16, inst.model);
  inst.color[0] = color.r;
  inst.color[1] = color.g;
  inst.color[2] = color.b;
  inst.color[3] = color.a;
  inst.emissive[0] = emissive.r;
  inst.emissive[1] = emissive.g;
  inst.emissive[2] = emissive.b;
  // The record starts uninitialised, so the padding is written too.
  inst.emissive[3] = 0.0f;
}

// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// ---------------------------------------------------------------- impl

struct GlesRenderer::Impl {
  Settings settings;
  bool ready = false;
  // Stays set after a failed start, so Initialise does not try again on this object.
  bool failed = false;
  Program lit, depth, line, particle, image;
  GLuint emptyVao = 0;      // for draws that take everything from the vertex id
  GLuint instanceVbo = 0;
  // Capacities are in bytes and do not shrink.
  GLsizeiptr instanceCapacity = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLsizeiptr lineCapacity = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLsizeiptr particleCapacity = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  // Side of the storage allocated at the moment, which is 1 while frames have no shadows.
  int shadowTexSize = 0;

  std::unordered_map<MeshHandle, GpuMesh> meshes;
  std::unordered_map<RenderTextureHandle, GpuTarget> targets;
  // Handles start at 1, because 0 reports a failed creation and, as a camera target, means the
  // window.
  MeshHandle nextMesh = 1;
  RenderTextureHandle nextTarget = 1;
  uint64_t meshRevision = 0;  // bumps on every mesh change: static batches rebuild

  StaticBatcher batcher;
  std::vector<GpuBatch> batches;
  uint64_t batchSignature = 0;
  bool batchesBuilt = false;
  int staticItemCount = 0;

  // Messages logged so far, so that a problem repeated each frame gives one log line.
  std::set<std::string> reported;
  RenderStats stats;

  // Per-frame scratch, kept to avoid reallocating.
  struct ItemInfo {
    glm::vec3 center;
    float radius;
    bool known;
  };
  // Parallel to the frame's item list: info[i] describes items[i].
  std::vector<ItemInfo> info;
  std::vector<Instance> instances;
  // One pair per gathered item: its mesh handle and its index in the frame's items.
  std::vector<std::pair<MeshHandle, size_t>> groups;
  // Sort key (distance, raised for flat batches) and index into batches.
  std::vector<std::pair<float, size_t>> visibleBatches;
  std::vector<Vertex> lineVerts;
  struct Range {
    GLint first;
    GLsizei count;
  };
  std::vector<Range> lineRanges;
  std::vector<ParticleGpu> particleData;
  std::vector<Range> particleRanges;

  // Takes world positions to shadow map coordinates; it belongs to the current frame only while
  // shadowValid is set.
  glm::mat4 shadowMatrix{1.0f};
  bool shadowValid = false;

  explicit Impl(const Settings& s) : settings(s), batcher(s.staticCellSize) {}

  void ReportOnce(const std::string& text) {
    if (reported.insert(text).second) Debug::EngineLog(text);
  }

  // ---- setup

  GLuint Compile(GLenum type, const char* src, const char* name) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      // A longer message is cut to fit the buffer.
      char log[1024] = {0};
      glGetShaderInfoLog(sh, sizeof log, nullptr, log);
      ReportOnce(std::string("render: shader '") + name + "' does not compile: " + log);
      glDeleteShader(sh);
      return 0;
    }
    return sh;
  }

  bool Link(Program& p, const char* vs, const char* fs, const char* name) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) {
      // One of the two may have compiled and would otherwise leak.
      if (v) glDeleteShader(v);
      if (f) glDeleteShader(f);
      return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // GL keeps attached shaders alive until the program goes, so they can be released right after
    // linking.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {0};
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      ReportOnce(std::string("render: shader '") + name + "' does not link: " + log);
      // The program's id stays set, and Shutdown deletes it.
      return false;
    }
    return true;
  }

  bool Initialise() {
    if (ready) return true;
    if (failed) return false;
    // Returns null without a current context, which makes it a cheap test before any object is
    // created.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
      ReportOnce("render: no current OpenGL ES context; the GL renderer cannot start");
      failed = true;
      return false;
    }
    bool ok = Link(lit, kLitVs, kLitFs, "lit") && Link(depth, kDepthVs, kDepthFs, "depth") &&
              Link(line, kLineVs, kUnlitFs, "line") &&
              Link(particle, kParticleVs, kUnlitFs, "particle") &&
              Link(image, kImageVs, kImageFs, "image");
    if (!ok) {
      failed = true;
      return false;
    }
    glGenVertexArrays(1, &emptyVao);
    // Attribute pointers into this buffer are set per draw in DrawInstanced, since each mesh has
    // its own vertex array.
    glGenBuffers(1, &instanceVbo);

    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    // The vertex array records the buffer bound at the time of glVertexAttribPointer, so lineVbo
    // is bound first. BuildLines can later replace the buffer's storage without touching this
    // setup.
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Slots 0 and 2 are the ones kParticleVs reads. Their pointers are missing here because
    // DrawParticles sets them for each batch's start.
    glEnableVertexAttribArray(0);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    // The map is at least 256 texels wide, whatever the settings ask for.
    int size = std::max(256, settings.shadowMapSize);
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    SizeShadowMap(1);  // full size only while a frame has shadows
    // SizeShadowMap unbinds the texture, so it is bound again for the parameters.
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs compare mode. With GL_LEQUAL a lookup gives 1, meaning lit, when the
    // fragment is no farther from the sun than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // The framebuffer has depth only, so colour output and reading are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      ReportOnce("render: shadow map framebuffer incomplete; drawing without shadows");
      glDeleteFramebuffers(1, &shadowFbo);
      // A zero here turns shadows off in Render; everything else still works.
      shadowFbo = 0;
    }
    // FitShadow and RenderShadowMap read the size back from the settings, so the raised value has
    // to be stored.
    settings.shadowMapSize = size;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ready = true;
    return true;
  }

  void Shutdown() {
    // Without an earlier Initialise there is nothing to free, and no GL call is made. Otherwise
    // the context must still be current, so the renderer has to be destroyed before the window
    // closes.
    if (!ready && !failed) return;
    for (auto& [h, m] : meshes) FreeMesh(m);
    meshes.clear();
    FreeBatches();
    for (auto& [h, t] : targets) FreeTarget(t);
    targets.clear();
    GLuint progs[] = {lit.id, depth.id, line.id, particle.id, image.id};
    // After a failed start some programs may not exist; the vertex array and buffer names below
    // may be 0, which GL ignores.
    for (GLuint p : progs)
      if (p) glDeleteProgram(p);
    GLuint vaos[] = {emptyVao, lineVao, particleVao};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {instanceVbo, lineVbo, particleVbo};
    glDeleteBuffers(3, bufs);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    shadowFbo = shadowTex = 0;
    shadowTexSize = 0;
  }

  // The shadow map's storage (16 MB at 2048): a scene without shadows keeps a
  // 1x1 map, so the texture and its framebuffer stay valid to bind.
  void SizeShadowMap(int size) {
    // Replacing the storage keeps the texture's name, so its framebuffer attachment needs no
    // update. The call leaves no 2D texture bound on the active unit.
    if (!shadowTex || size == shadowTexSize) return;
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowTexSize = size;
  }

  // ---- meshes

  static void FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Clears only the GL names; StoreMesh refills the other fields when a mesh is updated.
    m.vao = m.vbo = m.ibo = 0;
  }

  // Uploads vertices and indices into a fresh VAO; per-instance slots are
  // enabled only for meshes drawn instanced.
  static void UploadGeometry(const MeshData& mesh, const std::vector<uint32_t>& indices, GLuint& vao,
                             GLuint& vbo, GLuint& ibo, bool instanced) {
    // Needs a normal for each position, and a colour for each when the mesh has colours; the
    // public upload methods check the mesh before it gets here.
    std::vector<Vertex> verts(mesh.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
      const glm::vec3& p = mesh.positions[i];
      const glm::vec3& n = mesh.normals[i];
      // Meshes without colours become white, so the item's own colour passes through the shader's
      // multiplication unchanged.
      glm::vec4 c = mesh.HasColors() ? mesh.colors[i] : glm::vec4(1.0f);
      verts[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z},
                        {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)),
                 verts.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it must be made while vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Divisor 1 advances these slots once per instance. Batches leave them disabled, so the
    // constants set in DrawBatch apply instead.
    if (instanced) {
      for (GLuint a = kModel0; a <= kInstEmissive; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);
  }

  // Overwrites the GL names without freeing them; UpdateMesh therefore calls FreeMesh first.
  void StoreMesh(GpuMesh& g, const MeshData& mesh) {
    UploadGeometry(mesh, mesh.indices, g.vao, g.vbo, g.ibo, true);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glm::vec3 mn = mesh.BoundsMin(), mx = mesh.BoundsMax();
    g.center = (mn + mx) * 0.5f;
    g.radius = 0.0f;
    // Measured to the farthest vertex and not to the box corner, which is tighter for round
    // shapes: a sphere of radius 1 gets 1.0 where its box corner would give 1.73.
    for (const glm::vec3& p : mesh.positions) g.radius = std::max(g.radius, glm::length(p - g.center));
    g.cpu = mesh;
    ++meshRevision;
  }

  // ---- render targets

  static void FreeTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = GpuTarget{};
  }

  // ---- static batches

  void FreeBatches() {
    for (GpuBatch& b : batches) {
      // Names are not reset one by one, because the whole list is dropped right after.
      glDeleteVertexArrays(1, &b.vao);
      glDeleteBuffers(1, &b.vbo);
      glDeleteBuffers(1, &b.ibo);
    }
    batches.clear();
  }

  void EnsureBatches(const std::vector<DrawItem>& items) {
    uint64_t sig = StaticBatcher::Signature(items, meshRevision);
    // Merging geometry is costly, so the batches are kept as long as the signature, which takes in
    // the mesh revision, stays the same.
    if (batchesBuilt && sig == batchSignature) return;
    FreeBatches();
    // Returns a pointer into the mesh map, or null for an unknown handle; Build must finish before
    // meshes are added or removed.
    auto lookup = [this](MeshHandle h) -> const MeshData* {
      auto it = meshes.find(h);
      return it == meshes.end() ? nullptr : &it->second.cpu;
    };
    staticItemCount = 0;
    batcher.Build(items, lookup, [this](StaticBatcher::Batch&& b) {
      GpuBatch g;
      g.key = b.key;
      // One index buffer holding the item orders for each viewing direction.
      std::vector<uint32_t> orders;
      orders.reserve(b.mesh.indices.size() * StaticBatcher::kDirections);
      // The orders lie one after another, so the position of an order in the buffer is its
      // direction number.
      for (const std::vector<uint32_t>& o : b.frontToBack) orders.insert(orders.end(), o.begin(), o.end());
      UploadGeometry(b.mesh, orders, g.vao, g.vbo, g.ibo, false);
      // With 300 indices per direction, direction 2 starts at index 600, which DrawBatch turns
      // into byte 2400.
      g.indexCount = static_cast<GLsizei>(b.mesh.indices.size());
      g.boundsMin = b.boundsMin;
      g.boundsMax = b.boundsMax;
      g.itemCount = static_cast<int>(b.itemCount);
      staticItemCount += static_cast<int>(b.itemCount);
      batches.push_back(g);
    });
    batchSignature = sig;
    batchesBuilt = true;
  }

  // ---- per-frame helpers

  void ResolveItems(const std::vector<DrawItem>& items) {
    // Works out a world-space bounding sphere for each item once, so that the shadow pass and the
    // cameras can cull with it.
    info.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const DrawItem& it = items[i];
      auto m = meshes.find(it.mesh);
      if (m == meshes.end()) {
        ReportOnce("render: draw item with unknown mesh handle " + std::to_string(it.mesh) +
                   " skipped");
        // Entries marked unknown are left out by the later passes, which keeps the indices of the
        // other items unchanged.
        info[i] = ItemInfo{glm::vec3(0.0f), 0.0f, false};
        continue;
      }
      glm::vec3 c = glm::vec3(it.model * glm::vec4(m->second.center, 1.0f));
      // The longest column of the matrix is the largest axis scale, so the sphere still covers an
      // unevenly scaled mesh: a scale of (8, 0.02, 460) multiplies the radius by 460.
      float s = std::max({glm::length(glm::vec3(it.model[0])), glm::length(glm::vec3(it.model[1])),
                          glm::length(glm::vec3(it.model[2]))});
      // A mesh without indices counts as unknown here and is passed over without a message.
      info[i] = ItemInfo{c, m->second.radius * s, m->second.indexCount > 0};
    }
  }

  void UploadInstances() {
    // Runs once for the shadow map and once per camera, replacing the previous contents.
    GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
      // At least doubles, so a slowly growing scene reallocates rarely: with room for 100 records
      // (9,600 bytes), asking for 101 gives 19,200.
      instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    } else {
      // Fresh storage of the same size lets GPU draws still pending from the last upload keep the
      // old data, instead of making this one wait.
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  }

  // Points the mesh VAO's per-instance slots at `first` in the instance buffer
  // (ES 3.0 has no base-instance draw) and draws `count` instances.
  void DrawInstanced(const GpuMesh& m, size_t first, GLsizei count) {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // With a buffer bound, GL takes the pointer argument as a byte offset: first = 10 gives 960.
    const char* base = reinterpret_cast<const char*>(first * sizeof(Instance));
    // A mat4 attribute takes four slots, one per column, 16 bytes apart in the record.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            base + offsetof(Instance, model) + c * 4 * sizeof(float));
    glVertexAttribPointer(kInstColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          base + offsetof(Instance, color));
    glVertexAttribPointer(kInstEmissive, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          base + offsetof(Instance, emissive));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    // Shadow draws are counted here as well; RenderShadowMap works out its share from the
    // difference.
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(m.indexCount / 3) * count;
  }

  void DrawBatch(const GpuBatch& b, int direction = 0) {
    // A batch's vertices are already in world space with their colours baked in, so the model
    // matrix is the identity and the instance colour is white. These constants are read because
    // the batch's vertex array leaves the slots disabled. Emissive comes from the batch key and is
    // thus the same for the whole batch.
    glVertexAttrib4f(kModel0 + 0, 1, 0, 0, 0);
    glVertexAttrib4f(kModel0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kModel0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kModel0 + 3, 0, 0, 0, 1);
    glVertexAttrib4f(kInstColor, 1, 1, 1, 1);
    glVertexAttrib4f(kInstEmissive, b.key.emissive.r, b.key.emissive.g, b.key.emissive.b, 0);
    glBindVertexArray(b.vao);
    // Skips the index orders of the directions before this one. The shadow pass uses direction 0,
    // since the order does not change the resulting depth.
    const size_t offset = static_cast<size_t>(direction) * static_cast<size_t>(b.indexCount) * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++stats.drawCalls;
    stats.triangles += b.indexCount / 3;
  }

  // Opaque dynamic items that pass `accept`, grouped by mesh, appended to the
  // instance list; returns the groups as (mesh, first instance) runs in `groups`.
  template <typename Accept>
  void GatherDynamic(const std::vector<DrawItem>& items, Accept accept) {
    groups.clear();
    for (size_t i = 0; i < items.size(); ++i) {
      const DrawItem& it = items[i];
      // Batchable items are already in the static batches, and translucent ones need blending and
      // sorting, so both are left out.
      if (!info[i].known || StaticBatcher::IsBatchable(it) || it.color.a < 1.0f) continue;
      if (!accept(it, info[i])) continue;
      groups.emplace_back(it.mesh, i);
    }
    // Sorts by mesh, then by item index, which brings equal meshes together for DrawGroups.
    std::sort(groups.begin(), groups.end());
  }

  // Writes the gathered groups' instances, then draws one call per mesh.
  void DrawGroups(size_t firstInstance) {
    // Groups (2,0), (2,5), (7,1) give two calls: mesh 2 with two instances from 0 and mesh 7 with
    // one from 2. This holds only if AppendGroupInstances wrote the records in the same order from
    // firstInstance on and UploadInstances has run since.
    size_t k = 0;
    while (k < groups.size()) {
      size_t end = k;
      while (end < groups.size() && groups[end].first == groups[k].first) ++end;
      DrawInstanced(meshes[groups[k].first], firstInstance + k, static_cast<GLsizei>(end - k));
      k = end;
    }
  }

  void AppendGroupInstances(const std::vector<DrawItem>& items) {
    // One record per gathered item in group order, because DrawGroups finds a record by its
    // position.
    for (const auto& [mesh, i] : groups) {
      Instance inst;
      FillInstance(inst, items[i].model, items[i].color, items[i].emissive);
      instances.push_back(inst);
    }
  }

  // ---- the shadow map

  // Fits the light's box around the part of `cam`'s view nearer than the
  // shadow distance, snapped to whole shadow texels so it does not shimmer as
  // the camera moves.
  glm::mat4 FitShadow(const RenderCamera& cam, const SunLight& sun, glm::mat4& lightViewProj) {
    // Finds the corners of the visible volume by sending the corners of clip space back through
    // the inverse matrices.
    glm::mat4 invProj = glm::inverse(cam.projection);
    glm::mat4 invView = glm::inverse(cam.view);
    std::array<glm::vec3, 8> pts;
    const glm::vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      glm::vec4 n = invProj * glm::vec4(ndc[i], -1.0f, 1.0f);
      glm::vec4 f = invProj * glm::vec4(ndc[i], 1.0f, 1.0f);
      // The division by w undoes the perspective.
      glm::vec3 pn = glm::vec3(n) / n.w, pf = glm::vec3(f) / f.w;
      // View space looks along -Z, so the distance in front is the negated z.
      float dn = -pn.z, df = -pf.z;
      // How far along the edge from near to far the shadow distance lies: near 0.3, far 600 and
      // distance 60 give 59.7 / 599.7, about 0.1. A view with hardly any depth uses its far
      // corners as they are.
      float t = df - dn > 1e-4f ? glm::clamp((sun.shadowDistance - dn) / (df - dn), 0.0f, 1.0f) : 1.0f;
      pts[i] = glm::vec3(invView * glm::vec4(pn, 1.0f));
      pts[i + 4] = glm::vec3(invView * glm::vec4(glm::mix(pn, pf, t), 1.0f));
    }
    glm::vec3 center(0.0f);
    for (const glm::vec3& p : pts) center += p;
    center /= 8.0f;
    // A sphere keeps its size when the camera turns, unlike a tight box. Rounding up hides small
    // numeric changes, so the texel size stays steady too.
    float radius = 1.0f;
    for (const glm::vec3& p : pts) radius = std::max(radius, glm::length(p - center));
    radius = std::ceil(radius);

    glm::vec3 dir = glm::normalize(sun.direction);
    // lookAt fails when up is parallel to the view, which would happen with a sun straight
    // overhead.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 lc = glm::vec3(lightView * glm::vec4(center, 1.0f));
    // World size of one texel: a radius of 60 and a map of 2048 give 120 / 2048, about 0.059.
    float texel = 2.0f * radius / static_cast<float>(settings.shadowMapSize);
    // The box now moves in whole texels, so a still object falls on the same texel grid as the
    // camera moves.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float casterMargin = 150.0f;  // tall casters behind the area still throw shadows into it
    // The centre lies -lc.z in front of the light's origin. The near plane is pulled back by the
    // margin and may turn negative, which an orthographic projection allows.
    glm::mat4 lightProj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                     -lc.z - radius - casterMargin, -lc.z + radius);
    lightViewProj = lightProj * lightView;
    // Maps clip space's -1..1 to 0..1, the range that texture coordinates and stored depths use in
    // the lit shader.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProj;
  }

  void RenderShadowMap(const RenderFrame& frame, const RenderCamera& cam) {
    glm::mat4 lightViewProj;
    shadowMatrix = FitShadow(cam, frame.sun, lightViewProj);
    Frustum fr(lightViewProj);
    int callsBefore = stats.drawCalls;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, settings.shadowMapSize, settings.shadowMapSize);
    // glClear obeys both the scissor rectangle and the depth mask, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Pushes the stored depth away from the light, so that lit surfaces do not shadow themselves;
    // the bias in the lit shader adds to this.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth.id);
    glUniformMatrix4fv(depth.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));

    // Layers are not checked: one map serves all cameras, so an item on a layer that a camera
    // hides can still cast a shadow there.
    for (const GpuBatch& b : batches)
      if (b.key.castsShadow && fr.Box(b.boundsMin, b.boundsMax)) DrawBatch(b);

    instances.clear();
    // GatherDynamic drops items with alpha below 1, so translucent items cast no shadow.
    GatherDynamic(frame.items, [&](const DrawItem& it, const ItemInfo& inf) {
      return it.castsShadow && fr.Sphere(inf.center, inf.radius);
    });
    AppendGroupInstances(frame.items);
    UploadInstances();
    DrawGroups(0);

    glDisable(GL_POLYGON_OFFSET_FILL);
    stats.shadowDrawCalls = stats.drawCalls - callsBefore;
    shadowValid = true;
  }

  // ---- one camera

  void SetFogUniforms(Program& p, const RenderFrame& frame, const RenderCamera& cam) {
    // glUniform writes to the program in use, so the caller must have made p current.
    glUniform3fv(p.U("uCameraPos"), 1, glm::value_ptr(cam.position));
    glUniform3fv(p.U("uFogColor"), 1, glm::value_ptr(frame.fog.color));
    bool on = frame.fog.enabled && cam.fog;
    glUniform3f(p.U("uFog"), frame.fog.start, frame.fog.end, on ? 1.0f : 0.0f);
  }

  void DrawCamera(const RenderFrame& frame, const RenderCamera& cam, glm::ivec2 size) {
    // The viewport is in fractions of the target: (0.5, 0, 0.5, 1) on 1280 x 720 becomes x 640, y
    // 0, width 640, height 720.
    glm::ivec4 vp(static_cast<int>(std::lround(cam.viewport.x * size.x)),
                  static_cast<int>(std::lround(cam.viewport.y * size.y)),
                  static_cast<int>(std::lround(cam.viewport.z * size.x)),
                  static_cast<int>(std::lround(cam.viewport.w * size.y)));
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // camera's rectangle.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    // With the depth mask off, the clear below would leave the depth buffer untouched.
    glDepthMask(GL_TRUE);
    if (cam.clear == ClearFlags::ColorAndDepth) {
      glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear == ClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 viewProj = cam.projection * cam.view;
    const Frustum fr(viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Lit geometry: static batches, instanced dynamic meshes, then blended items.
    glUseProgram(lit.id);
    glUniformMatrix4fv(lit.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit.U("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // The sun's direction is the way its light travels; shading needs the opposite, towards the
    // sun.
    glm::vec3 toSun = -glm::normalize(frame.sun.direction);
    glUniform3fv(lit.U("uToSun"), 1, glm::value_ptr(toSun));
    glm::vec3 sunColor = frame.sun.color * frame.sun.intensity;
    glUniform3fv(lit.U("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(lit.U("uAmbient"), 1, glm::value_ptr(frame.ambient));
    SetFogUniforms(lit, frame, cam);
    // The camera, the sun and a map drawn this frame must all allow shadows.
    bool shadowOn = shadowValid && cam.shadows && frame.sun.shadows;
    glUniform1f(lit.U("uShadowOn"), shadowOn ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    // Bound even without shadows, so that the shader's shadow sampler still has a depth texture
    // behind it.
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glUniform1i(lit.U("uShadowMap"), 0);

    // Static batches nearest first, each in the item order for this view
    // direction, so the depth test rejects hidden fragments before shading.
    visibleBatches.clear();
    for (size_t k = 0; k < batches.size(); ++k) {
      const GpuBatch& b = batches[k];
      if (!LayerVisible(cam.cullingMask, b.key.layer) || !fr.Box(b.boundsMin, b.boundsMax)) continue;
      // The point of the box closest to the camera; with the camera inside the box the distance is
      // 0.
      glm::vec3 nearest = glm::clamp(cam.position, b.boundsMin, b.boundsMax);
      float key = glm::length(nearest - cam.position);
      // Flat batches (ground, roads) lie under everything else: draw them last.
      if (b.boundsMax.y - b.boundsMin.y < kFlatBatchHeight) key += 1e6f;
      visibleBatches.emplace_back(key, k);
    }
    std::sort(visibleBatches.begin(), visibleBatches.end());
    // The third row of the view matrix is the camera's backward axis in the world; negated, it
    // points forward.
    const glm::vec3 forward(-cam.view[0][2], -cam.view[1][2], -cam.view[2][2]);
    const int direction = StaticBatcher::NearestDirection(forward);
    for (const auto& [dist, k] : visibleBatches) {
      DrawBatch(batches[k], direction);
      stats.itemsDrawn += batches[k].itemCount;
    }

    instances.clear();
    GatherDynamic(frame.items, [&](const DrawItem& it, const ItemInfo& inf) {
      return LayerVisible(cam.cullingMask, it.layer) && fr.Sphere(inf.center, inf.radius);
    });
    stats.itemsDrawn += static_cast<int>(groups.size());
    AppendGroupInstances(frame.items);
    // Blended records follow the opaque ones in the same buffer, and this is where they start.
    size_t opaqueCount = instances.size();

    // Blended items, far to near, one call each.
    std::vector<std::pair<float, size_t>> blended;
    for (size_t i = 0; i < frame.items.size(); ++i) {
      const DrawItem& it = frame.items[i];
      // Alpha alone decides here, so this list and GatherDynamic never take the same item.
      if (!info[i].known || it.color.a >= 1.0f || !LayerVisible(cam.cullingMask, it.layer)) continue;
      if (!fr.Sphere(info[i].center, info[i].radius)) continue;
      blended.emplace_back(glm::length(info[i].center - cam.position), i);
    }
    // Blending mixes with what is already drawn, so the farthest item has to come first.
    std::sort(blended.begin(), blended.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, i] : blended) {
      Instance inst;
      FillInstance(inst, frame.items[i].model, frame.items[i].color, frame.items[i].emissive);
      instances.push_back(inst);
    }
    // A single upload covers both kinds, so it waits until the blended records are appended.
    UploadInstances();
    DrawGroups(0);
    if (!blended.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Translucent items are still hidden by solid ones, but write no depth and so do not cut out
      // what is drawn after them.
      glDepthMask(GL_FALSE);
      for (size_t k = 0; k < blended.size(); ++k)
        DrawInstanced(meshes[frame.items[blended[k].second].mesh], opaqueCount + k, 1);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    stats.itemsDrawn += static_cast<int>(blended.size());

    // Lines and particles blend as well, so they come after the solid geometry, whose depth they
    // test against.
    DrawLines(frame, cam, viewProj);
    DrawParticles(frame, cam, viewProj);
    glDisable(GL_SCISSOR_TEST);
  }

  // ---- lines and particles (built once per frame, drawn per camera)

  void BuildLines(const RenderFrame& frame) {
    // Turns each line into a triangle strip of two vertices per point, once for all cameras of the
    // frame.
    lineVerts.clear();
    lineRanges.clear();
    for (const LineRibbon& r : frame.lines) {
      Range range{static_cast<GLint>(lineVerts.size()), 0};
      const size_t n = r.points.size();
      if (n >= 2) {
        glm::vec3 up = glm::length(r.up) > 0.0f ? glm::normalize(r.up) : glm::vec3(0, 1, 0);
        uint8_t col[4] = {ToByte(r.color.r), ToByte(r.color.g), ToByte(r.color.b), ToByte(r.color.a)};
        const float half = r.width * 0.5f;
        const float lift = 0.02f;  // with the polygon offset, keeps the ribbon above the road
        for (size_t i = 0; i < n; ++i) {
          // An end point stands in for its missing neighbour, so it takes the direction of its one
          // segment; a point in between takes the direction from its previous to its next point.
          glm::vec3 prev = r.points[i > 0 ? i - 1 : i];
          glm::vec3 next = r.points[i + 1 < n ? i + 1 : i];
          glm::vec3 t = next - prev;
          // Coinciding points have no direction, and normalising a zero vector would give NaN, so
          // a fixed axis steps in. The same goes for a line that runs along up.
          if (glm::length(t) < 1e-6f) t = glm::vec3(1, 0, 0);
          t = glm::normalize(t);
          glm::vec3 side = glm::cross(t, up);
          if (glm::length(side) < 1e-6f) side = glm::vec3(1, 0, 0);
          side = glm::normalize(side);
          // Mitre: widen at a bend so the ribbon keeps its width along both segments.
          float scale = 1.0f;
          if (i > 0 && i + 1 < n) {
            glm::vec3 seg = r.points[i + 1] - r.points[i];
            if (glm::length(seg) > 1e-6f) {
              glm::vec3 segSide = glm::normalize(glm::cross(glm::normalize(seg), up));
              // At a right-angled bend the dot product is 0.707 and the ribbon widens 1.41 times.
              // The floor of 0.5 limits the widening to 2, so that sharp bends do not grow spikes.
              scale = 1.0f / std::max(glm::dot(side, segSide), 0.5f);
            }
          }
          glm::vec3 p = r.points[i] + up * lift;
          glm::vec3 a = p - side * half * scale, b = p + side * half * scale;
          // The two sides alternate, which is the order a triangle strip needs.
          lineVerts.push_back(Vertex{{a.x, a.y, a.z}, {up.x, up.y, up.z}, {col[0], col[1], col[2], col[3]}});
          lineVerts.push_back(Vertex{{b.x, b.y, b.z}, {up.x, up.y, up.z}, {col[0], col[1], col[2], col[3]}});
        }
        range.count = static_cast<GLsizei>(n * 2);
      }
      // Pushed even for a line with fewer than two points, with count 0, so that lineRanges[i]
      // still matches frame.lines[i] in DrawLines.
      lineRanges.push_back(range);
    }
    if (lineVerts.empty()) return;
    GLsizeiptr bytes = static_cast<GLsizeiptr>(lineVerts.size() * sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    // Grows like the instance buffer; the glBufferData call below renews the storage each time.
    if (bytes > lineCapacity) lineCapacity = std::max<GLsizeiptr>(bytes, lineCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, lineCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, lineVerts.data());
  }

  void DrawLines(const RenderFrame& frame, const RenderCamera& cam, const glm::mat4& viewProj) {
    bool any = false;
    for (size_t i = 0; i < frame.lines.size(); ++i) {
      if (lineRanges[i].count == 0 || !LayerVisible(cam.cullingMask, frame.lines[i].layer)) continue;
      // State is set at the first visible ribbon and restored at the end, so a frame without lines
      // costs no state changes.
      if (!any) {
        any = true;
        glUseProgram(line.id);
        glUniformMatrix4fv(line.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        SetFogUniforms(line, frame, cam);
        glBindVertexArray(lineVao);
        // The ribbon is a flat strip, and with culling on it would vanish when seen from its back.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // A negative offset pulls the ribbon towards the camera, so it wins the depth test against
        // the surface it lies on.
        glPolygonOffset(-1.0f, -4.0f);
      }
      glDrawArrays(GL_TRIANGLE_STRIP, lineRanges[i].first, lineRanges[i].count);
      ++stats.drawCalls;
      ++stats.lineRibbons;
      // A strip of n vertices has n - 2 triangles.
      stats.triangles += lineRanges[i].count - 2;
    }
    if (any) {
      glDisable(GL_POLYGON_OFFSET_FILL);
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
      glDisable(GL_BLEND);
      glEnable(GL_CULL_FACE);
    }
  }

  void BuildParticles(const RenderFrame& frame) {
    particleData.clear();
    particleRanges.clear();
    for (const ParticleBatch& b : frame.particles) {
      Range range{static_cast<GLint>(particleData.size()), static_cast<GLsizei>(b.positions.size())};
      for (size_t i = 0; i < b.positions.size(); ++i) {
        // Without sizes a particle gets 0.2; when the list is shorter than the positions, the
        // first entry fills in. Colours work the same way, with white as the fallback.
        float size = b.sizes.empty() ? 0.2f : b.sizes[i < b.sizes.size() ? i : 0];
        glm::vec4 c = b.colors.empty() ? glm::vec4(1.0f) : b.colors[i < b.colors.size() ? i : 0];
        const glm::vec3& p = b.positions[i];
        particleData.push_back(ParticleGpu{{p.x, p.y, p.z, size}, {c.r, c.g, c.b, c.a}});
      }
      // Empty batches get a range too, which keeps the indices in step with frame.particles.
      particleRanges.push_back(range);
    }
    if (particleData.empty()) return;
    GLsizeiptr bytes = static_cast<GLsizeiptr>(particleData.size() * sizeof(ParticleGpu));
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    if (bytes > particleCapacity) particleCapacity = std::max<GLsizeiptr>(bytes, particleCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, particleCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleData.data());
  }

  void DrawParticles(const RenderFrame& frame, const RenderCamera& cam, const glm::mat4& viewProj) {
    bool any = false;
    for (size_t i = 0; i < frame.particles.size(); ++i) {
      const Range& r = particleRanges[i];
      if (r.count == 0 || !LayerVisible(cam.cullingMask, frame.particles[i].layer)) continue;
      if (!any) {
        any = true;
        glUseProgram(particle.id);
        glUniformMatrix4fv(particle.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        // The first two rows of the view matrix are the camera's right and up axes in the world,
        // so billboards built from them face the camera.
        glm::vec3 right(cam.view[0][0], cam.view[1][0], cam.view[2][0]);
        glm::vec3 up(cam.view[0][1], cam.view[1][1], cam.view[2][1]);
        glUniform3fv(particle.U("uCamRight"), 1, glm::value_ptr(right));
        glUniform3fv(particle.U("uCamUp"), 1, glm::value_ptr(up));
        SetFogUniforms(particle, frame, cam);
        glBindVertexArray(particleVao);
        // The pointer calls below refer to whichever buffer is bound here, and the vertex array
        // does not restore that binding.
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      }
      // Additive particles only brighten what is behind them; the others cover it according to
      // their alpha.
      if (frame.particles[i].additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // As in DrawInstanced, the start of the batch goes into the pointers, because ES 3.0 cannot
      // start at a given instance.
      const char* base = reinterpret_cast<const char*>(static_cast<size_t>(r.first) * sizeof(ParticleGpu));
      glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), base + offsetof(ParticleGpu, posSize));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleGpu), base + offsetof(ParticleGpu, color));
      // Four vertices per instance, whose corners the shader works out from the vertex id.
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, r.count);
      ++stats.drawCalls;
      stats.particles += r.count;
      stats.triangles += 2 * r.count;
    }
    if (any) {
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      glEnable(GL_CULL_FACE);
    }
  }

  void DrawImages(const RenderFrame& frame, glm::ivec2 size) {
    bool any = false;
    for (const ScreenImage& img : frame.images) {
      // Only render textures of this renderer can be shown, as the handle is looked up in targets.
      auto t = targets.find(img.texture);
      if (t == targets.end()) {
        ReportOnce("render: screen image with unknown render texture " + std::to_string(img.texture) +
                   " skipped");
        continue;
      }
      if (!any) {
        any = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        // Images lie over the finished picture whatever its depth, so the depth test is off.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(image.id);
        glUniform1i(image.U("uImage"), 0);
        glActiveTexture(GL_TEXTURE0);
        // GL ES 3.0 allows drawing with no attributes enabled; an empty vertex array makes sure
        // none are left from another draw.
        glBindVertexArray(emptyVao);
      }
      glBindTexture(GL_TEXTURE_2D, t->second.color);
      glUniform4fv(image.U("uRect"), 1, glm::value_ptr(img.rect));
      glUniform4fv(image.U("uTint"), 1, glm::value_ptr(img.tint));
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      ++stats.drawCalls;
    }
    if (any) {
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
    }
  }

  // ---- the frame

  void Render(const RenderFrame& frame, glm::ivec2 drawable) {
    RenderStats s;
    // The frame count is the one figure that carries over; it rises even when nothing can be
    // drawn.
    s.frameCount = stats.frameCount + 1;
    stats = s;
    if (!ready) {
      ReportOnce("render: GL renderer used before Initialise() succeeded; nothing drawn");
      return;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // leftovers of other passes are theirs to report

    EnsureBatches(frame.items);
    stats.staticItems = staticItemCount;
    stats.staticBatches = static_cast<int>(batches.size());
    // The shadow pass and the cameras index into info, so it must match this frame's items before
    // either runs.
    ResolveItems(frame.items);
    BuildLines(frame);
    BuildParticles(frame);

    // The shadow map first, fitted around the chosen camera, so that every
    // camera of the frame (render textures too) sees the same shadows.
    shadowValid = false;
    int shadowCam = frame.shadowCamera;
    // An index out of range falls back to the first camera that draws to the window; if there is
    // none, the frame has no shadows.
    if (shadowCam < 0 || shadowCam >= static_cast<int>(frame.cameras.size())) {
      shadowCam = -1;
      for (size_t c = 0; c < frame.cameras.size(); ++c)
        if (frame.cameras[c].target == 0) {
          shadowCam = static_cast<int>(c);
          break;
        }
    }
    const bool shadows = frame.sun.shadows && shadowFbo && shadowCam >= 0;
    // Must come before the shadow pass, which needs storage of full size. Without shadows it frees
    // the large map again.
    SizeShadowMap(shadows ? settings.shadowMapSize : 1);
    if (shadows) RenderShadowMap(frame, frame.cameras[static_cast<size_t>(shadowCam)]);

    // A window no camera clears (a menu of only UI, a camera with a partial
    // viewport first) starts black rather than with last frame's leftovers.
    const RenderCamera* firstOnWindow = nullptr;
    for (const RenderCamera& cam : frame.cameras)
      if (cam.target == 0) {
        firstOnWindow = &cam;
        break;
      }
    // The black clear is skipped when the first window camera clears colour and depth over the
    // full window anyway.
    if (!firstOnWindow || firstOnWindow->clear != ClearFlags::ColorAndDepth ||
        firstOnWindow->viewport != glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, drawable.x, drawable.y);
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Cameras draw in the order of the list. Screen images follow after all of them, so the render
    // textures are complete by then.
    for (const RenderCamera& cam : frame.cameras) {
      glm::ivec2 size = drawable;
      if (cam.target != 0) {
        auto t = targets.find(cam.target);
        if (t == targets.end()) {
          ReportOnce("render: camera draws into unknown render texture " + std::to_string(cam.target) +
                     "; camera skipped");
          // A skipped camera is not counted in the statistics.
          continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t->second.fbo);
        size = glm::ivec2(t->second.width, t->second.height);
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      }
      ++stats.cameras;
      DrawCamera(frame, cam, size);
    }
    DrawImages(frame, drawable);

    // Leave a plain state for whoever draws next (the UI pass).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      char buf[96];
      // The text depends on the error code, so ReportOnce logs each different code once.
      std::snprintf(buf, sizeof buf, "render: GL error 0x%04x while drawing a frame", err);
      ReportOnce(buf);
      // GL may hold several error flags; emptying them keeps this frame's errors out of the next
      // pass.
      while (glGetError() != GL_NO_ERROR) {
      }
    }
  }
};

// ---------------------------------------------------------------- public

GlesRenderer::GlesRenderer() : GlesRenderer(Settings{}) {}
GlesRenderer::GlesRenderer(const Settings& settings) : impl_(std::make_unique<Impl>(settings)) {}
// Deletes GL objects if Initialise was ever tried with a context, which must then still be
// current.
GlesRenderer::~GlesRenderer() { impl_->Shutdown(); }

bool GlesRenderer::Initialise() { return impl_->Initialise(); }
bool GlesRenderer::IsReady() const { return impl_->ready; }

MeshHandle GlesRenderer::UploadMesh(const MeshData& mesh) {
  // This keeps the mesh map empty until Initialise has succeeded, so UpdateMesh can do without a
  // check of its own.
  if (!impl_->ready) {
    impl_->ReportOnce("render: mesh upload before the GL renderer is ready");
    return 0;
  }
  if (!mesh.IsValid()) {
    Debug::EngineLog("render: mesh upload refused (inconsistent vertex data or indices out of range)");
    return 0;
  }
  MeshHandle h = impl_->nextMesh++;
  // The index operator creates an empty entry, which StoreMesh then fills.
  impl_->StoreMesh(impl_->meshes[h], mesh);
  return h;
}

bool GlesRenderer::UpdateMesh(MeshHandle handle, const MeshData& mesh) {
  auto it = impl_->meshes.find(handle);
  // Invalid data is refused before anything is freed, so the old mesh stays usable.
  if (it == impl_->meshes.end() || !mesh.IsValid()) return false;
  Impl::FreeMesh(it->second);
  impl_->StoreMesh(it->second, mesh);
  return true;
}

void GlesRenderer::DestroyMesh(MeshHandle handle) {
  auto it = impl_->meshes.find(handle);
  if (it == impl_->meshes.end()) return;
  Impl::FreeMesh(it->second);
  impl_->meshes.erase(it);
  // Static batches hold merged copies of the geometry; the new revision makes the next Render
  // rebuild them without this mesh.
  ++impl_->meshRevision;
}

RenderTextureHandle GlesRenderer::CreateRenderTexture(int width, int height) {
  if (!impl_->ready) {
    impl_->ReportOnce("render: render texture requested before the GL renderer is ready");
    return 0;
  }
  GLint maxSize = 0;
  // The depth attachment is a renderbuffer, so its size limit is the one checked.
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Debug::EngineLog("render: render texture of size " + std::to_string(width) + "x" +
                     std::to_string(height) + " refused");
    return 0;
  }
  GpuTarget t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with none uploaded, the texture could not be
  // sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Leaves the window as the drawing target, whatever was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Debug::EngineLog("render: render texture framebuffer incomplete");
    // Frees the three GL objects, since the target has not been stored and no one else knows their
    // names.
    Impl::FreeTarget(t);
    return 0;
  }
  RenderTextureHandle h = impl_->nextTarget++;
  impl_->targets[h] = t;
  return h;
}

void GlesRenderer::DestroyRenderTexture(RenderTextureHandle handle) {
  auto it = impl_->targets.find(handle);
  // Unknown handles are ignored. A frame that still names a destroyed texture has that camera or
  // image skipped with a log line.
  if (it == impl_->targets.end()) return;
  Impl::FreeTarget(it->second);
  impl_->targets.erase(it);
}

uint32_t GlesRenderer::TextureId(RenderTextureHandle handle) const {
  auto it = impl_->targets.find(handle);
  // Gives the GL texture name, or 0 for an unknown handle. The renderer keeps ownership, so the
  // name is good until DestroyRenderTexture.
  return it == impl_->targets.end() ? 0u : it->second.color;
}

glm::ivec2 GlesRenderer::RenderTextureSize(RenderTextureHandle handle) const {
  auto it = impl_->targets.find(handle);
  return it == impl_->targets.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
}

void GlesRenderer::Render(const RenderFrame& frame, const glm::ivec2& drawableSize) {
  impl_->Render(frame, drawableSize);
}

// Refers to the live figures, which the next Render starts over; copy them to compare frames.
const RenderStats& GlesRenderer::Stats() const { return impl_->stats; }

}  // namespace eng
