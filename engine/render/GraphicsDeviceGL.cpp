// OpenGL 3.3 core backend. Every frame is drawn into an off-screen framebuffer, read back from there by
// ReadPixels, and copied to the window when there is one.
//
// Handedness lives here and nowhere else: the game's frame is left-handed (+x right, +y up, +z forward)
// and faces are clockwise seen from outside, so the device culls with glFrontFace(GL_CW). View and
// projection matrices come from Camera, built with GLM's left-handed functions.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GLBlur.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// This must equal the array size 4 of uLightDirection and uLightColor in the fragment shader.
// DrawItemNow clamps the light count to it, so a view with 6 lights uses the first 4 and the
// shader's loop stays inside its arrays.
constexpr int MAX_LIGHTS = 4;

// The layout numbers are the attribute indices that Upload, Init and DrawItemNow use, so a change
// here has to be made there too. The text has no #version line because Init puts one in front,
// together with KIND.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
out vec3 vNormal;
void main() {
  vUV = aUV;
  vColor = aColor;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// KIND is the number of a ShaderKind, so one text gives a program per kind, and reordering that
// enum changes which branch an item gets. BlockLight takes the brighter of red and dimmed green,
// squares it and keeps a floor of 0.06: red 0.2, green 1 and uSun 0.5 give level 0.5 and light
// 0.06 + 0.94 * 0.25 = 0.295. The kinds that discard below alpha 0.5 write no depth there, so
// whatever lies behind shows through the holes.
const char* FRAGMENT_SHADER = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vNormal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uSun;
uniform vec3 uAmbient;
uniform float uTime;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
out vec4 fragColor;

// Light level 0..1 from the vertex colour: block light in red, sun light in green.
float BlockLight() {
  float level = max(vColor.r, vColor.g * uSun);
  return 0.06 + 0.94 * level * level;
}

// The ambient light plus the directional lights on the surface's normal.
vec3 ModelLight() {
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
  return light;
}

void main() {
  vec4 albedo = texture(uTexture, vUV) * uColor;
#if KIND == 0
  fragColor = vec4(albedo.rgb * BlockLight(), 1.0);
#elif KIND == 1
  if (albedo.a < 0.5) discard;
  fragColor = vec4(albedo.rgb * BlockLight(), 1.0);
#elif KIND == 2
  float ripple = 0.94 + 0.06 * sin(uTime * 2.0 + vUV.x * 40.0 + vUV.y * 31.0);
  fragColor = vec4(albedo.rgb * BlockLight() * ripple, albedo.a * 0.75);
#elif KIND == 3
  fragColor = vec4(albedo.rgb, albedo.a);
#elif KIND == 4
  if (albedo.a < 0.5) discard;
  fragColor = vec4(albedo.rgb * (0.9 + 0.1 * sin(uTime * 9.0)), 1.0);
#elif KIND == 5
  fragColor = vec4(albedo.rgb * (0.8 + 0.2 * sin(uTime * 3.0 + vUV.y * 20.0)), albedo.a * 0.8);
#elif KIND == 6
  fragColor = vec4(albedo.rgb * ModelLight(), albedo.a);
#elif KIND == 10
  if (albedo.a < 0.5) discard;
  fragColor = vec4(albedo.rgb * ModelLight(), 1.0);
#elif KIND == 7
  fragColor = uColor;
#else
  fragColor = albedo * vColor;
#endif
}
)";

// The triangle comes from gl_VertexID alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so
// one triangle covers the whole clip square without a vertex buffer.
const char* SKY_VERTEX_SHADER = R"(
out vec2 vClip;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vClip = corner;
  gl_Position = vec4(corner, 0.9999, 1.0);
}
)";

// Each pixel is unprojected at the near and the far depth, and the difference after the divide by
// w is the world direction seen through it. The blend follows direction.y: at or below 0 it is
// pure uHorizon, 0.5 gives 0.75 of uTop, and from 2/3 upward it is all uTop.
const char* SKY_FRAGMENT_SHADER = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
  vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
  fragColor = mix(uHorizon, uTop, clamp(direction.y * 1.5, 0.0, 1.0));
}
)";

GLuint Link(const std::string& vertex, const std::string& fragment) {
  return LinkGLProgram(vertex.c_str(), fragment.c_str());
}

// Locations are looked up once after linking, so drawing an item needs no lookup by name. A
// uniform that the linked shader does not use gets -1, and glUniform calls ignore that location,
// which lets DrawItemNow set the sun and time for kinds that read neither.
struct Program {
  GLuint id = 0;
  GLint model, viewProjection, color, texture, sun, ambient, time, lightCount, lightDirection, lightColor;

  void Bind(GLuint program) {
    id = program;
    model = glGetUniformLocation(id, "uModel");
    viewProjection = glGetUniformLocation(id, "uViewProjection");
    color = glGetUniformLocation(id, "uColor");
    texture = glGetUniformLocation(id, "uTexture");
    sun = glGetUniformLocation(id, "uSun");
    ambient = glGetUniformLocation(id, "uAmbient");
    time = glGetUniformLocation(id, "uTime");
    lightCount = glGetUniformLocation(id, "uLightCount");
    lightDirection = glGetUniformLocation(id, "uLightDirection");
    lightColor = glGetUniformLocation(id, "uLightColor");
  }
};

// Holds plain GL names and has no destructor: a copy refers to the same GL objects, and they live
// until Free is called on one of the copies.
struct GpuMesh {
  GLuint vao = 0;
  // Slots 0 to 3 have the same numbers as the shader's attribute locations.
  std::array<GLuint, 5> buffers{};  // positions, normals, uvs, colours, indices
  bool hasColors = false;
  struct Range {
    // Both are counted in indices, not bytes. Sub-meshes of 6 and 3 indices become {0, 6} and {6,
    // 3}.
    GLsizei offset, count;
  };
  std::vector<Range> subMeshes;
};

// Callers hold handles, which two maps turn into GL names. A frame starts with BeginFrame, which
// prepares the framebuffer, goes on with DrawView and BlurView for its views, and ends with
// EndFrame, which publishes the counters and fills the window. The GL context has to be current
// for all of this, the destructor included.
class GLDevice final : public GraphicsDevice {
 public:
  // Has to succeed before the device is used, as it links the programs and makes the white texture
  // that draws fall back to.
  bool Init() {
    if (epoxy_gl_version() < 33) {
      Log::Error("GraphicsDevice", "OpenGL 3.3 is needed");
      return false;
    }
    for (int kind = 0; kind < int(ShaderKind::COUNT); ++kind) {
      // GLSL wants #version before everything but blanks and comments, so the header goes in front
      // of both texts. Kind 6, for example, is compiled with "#define KIND 6".
      const std::string header = "#version 330 core\n#define KIND " + std::to_string(kind) + "\n";
      _programs[kind].Bind(Link(header + VERTEX_SHADER, header + FRAGMENT_SHADER));
    }
    _sky = Link(std::string("#version 330 core\n") + SKY_VERTEX_SHADER,
                std::string("#version 330 core\n") + SKY_FRAGMENT_SHADER);
    // The core profile refuses to draw without a bound vertex array, even if the shader reads no
    // attribute, so the sky gets an empty one.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_lineVao);
    glGenBuffers(1, &_lineBuffer);
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    glEnableVertexAttribArray(0);
    // This ties attribute 0 of _lineVao to _lineBuffer. DrawLines can then refill the buffer as
    // often as it likes without describing the attribute again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glBindVertexArray(0);
    // A white texel leaves uColor unchanged when the shader multiplies the two, so untextured
    // items need no program of their own.
    Texture2D white(1, 1, Color32{255, 255, 255, 255});
    _white = CreateTexture(white);
    return true;
  }

  ~GLDevice() override {
    for (auto& [handle, mesh] : _meshes) Free(mesh);
    for (auto& [handle, texture] : _textures) glDeleteTextures(1, &texture);
    for (Program& program : _programs) glDeleteProgram(program.id);
    glDeleteProgram(_sky);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_lineVao);
    glDeleteBuffers(1, &_lineBuffer);
    FreeTarget();
  }

  explicit GLDevice(Window& window) : _window(window) {}
  const char* Name() const override { return "opengl"; }

  // Meshes and textures share one counter, raised before use: 0 is never handed out, and a mesh
  // handle never equals a texture handle.
  GpuHandle CreateMesh(const MeshView& view) override {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(GLsizei(mesh.buffers.size()), mesh.buffers.data());
    Upload(mesh, view);
    _meshes[++_next] = mesh;
    return _next;
  }

  // Replaces the whole contents under the same handle, sub-mesh ranges included. An unknown handle
  // is ignored.
  void UpdateMesh(GpuHandle handle, const MeshView& view) override {
    auto it = _meshes.find(handle);
    if (it != _meshes.end()) Upload(it->second, view);
  }

  void DestroyMesh(GpuHandle handle) override {
    auto it = _meshes.find(handle);
    if (it == _meshes.end()) return;
    Free(it->second);
    _meshes.erase(it);
  }

  GpuHandle CreateTexture(const Texture2D& texture) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    // The entry has to be in the map before UpdateTexture runs, since that looks the handle up and
    // returns without uploading when it finds none.
    _textures[++_next] = id;
    UpdateTexture(_next, texture);
    return _next;
  }

  void UpdateTexture(GpuHandle handle, const Texture2D& texture) override {
    auto it = _textures.find(handle);
    if (it == _textures.end()) return;
    glBindTexture(GL_TEXTURE_2D, it->second);
    // Pixel store settings belong to the context and not to the texture, so the tight row packing
    // is set here instead of being assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Evaluating this argument also uploads the smaller levels and sets the level limits, so the
    // call to UploadMipLevels matters even when the plain filter is chosen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    UploadMipLevels(texture) ? MipFilter(texture) : filter);
    // Magnification accepts only the two plain filters; a mipmap filter here would be a GL error.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }

  std::optional<Texture2D> ReadTexture(GpuHandle handle, int level) override {
    auto it = _textures.find(handle);
    if (it == _textures.end() || level < 0) return std::nullopt;
    glBindTexture(GL_TEXTURE_2D, it->second);
    GLint top = 0, width = 0, height = 0;
    // The limit is the one UploadMipLevels stored, the number of smaller copies. With 3 of them,
    // levels 0 to 3 can be read and level 4 gives nothing.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &top);
    if (level > top) return std::nullopt;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0) return std::nullopt;
    std::vector<Color32> pixels(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Texture2D picture(width, height);
    picture.SetPixels(pixels);
    return picture;
  }

  void DestroyTexture(GpuHandle handle) override {
    auto it = _textures.find(handle);
    // The white texture has to stay, because DrawItemNow falls back to _textures[_white]. With the
    // entry gone, that lookup would insert a 0 and the item would be drawn with no texture bound.
    if (it == _textures.end() || handle == _white) return;
    glDeleteTextures(1, &it->second);
    _textures.erase(it);
  }

  void BeginFrame(int width, int height) override {
    // A framebuffer with a zero-sized attachment is incomplete, so a width or height of 0 becomes
    // 1.
    width = std::max(1, width);
    height = std::max(1, height);
    // The storage is kept while the size stays the same. The stored size starts at 0 by 0, so the
    // first frame makes the target.
    if (width != _targetWidth || height != _targetHeight) MakeTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _current = {};
  }

  // Views are drawn in call order into the same framebuffer. Within one view the order is clear,
  // sorted items, then lines, and the scissor box confines all of it to the viewport.
  void DrawView(const ViewSetup& view, std::span<const DrawItem> items,
                std::span<const LineBatch> lines) override {
    ++_current.views;
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    // glClear ignores the viewport but obeys the scissor box. Without this before the clear, a
    // small view would wipe the whole frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    const glm::mat4 viewProjection = view.projection * view.view;
    switch (view.clear) {
      case ClearFlags::SolidColor:
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::Skybox:
        // The sky paints every pixel of the view, so the colour needs no clear of its own.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(view, viewProjection);
        break;
      case ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // Opaque first by queue, then blended back to front.
    _order.clear();
    // The fourth column of the inverted view matrix is the camera's position in the world.
    const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    for (const DrawItem& item : items) {
      const glm::vec3 at(item.model[3]);
      // The distance is left squared, as only the order counts: an item offset by (3, 0, 4) from
      // the eye gets 25. It is measured to the item's origin, not to its nearest face.
      _order.push_back({&item, glm::dot(at - eye, at - eye)});
    }
    // Queues go up, and from 3000 on the farther item of a queue comes first. Queue 3000 at 25,
    // queue 2000 and queue 3000 at 100 are drawn as 2000, then 100, then 25. Below 3000, items of
    // the same queue compare as equal, and the stable sort keeps them in the order given.
    std::stable_sort(_order.begin(), _order.end(), [](const Sorted& a, const Sorted& b) {
      const bool blendA = a.item->renderQueue >= 3000, blendB = b.item->renderQueue >= 3000;
      if (blendA != blendB) return blendB;
      if (a.item->renderQueue != b.item->renderQueue) return a.item->renderQueue < b.item->renderQueue;
      return blendA ? a.distance > b.distance : false;
    });
    for (const Sorted& sorted : _order) DrawItemNow(*sorted.item, view, viewProjection);
    glDisable(GL_BLEND);
    // Blended items switch depth writes off, and glClear obeys that mask too, so it has to be on
    // again before the next view or frame clears its depth.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // The last item may have left a narrower scissor box, which would cut the lines.
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);

    if (!lines.empty()) DrawLines(lines, viewProjection);
    // The scissor test would also clip the clear in BeginFrame and the copy to the window in
    // EndFrame, so it must not stay on after a view.
    glDisable(GL_SCISSOR_TEST);
  }

  void BlurView(const glm::ivec4& viewport, const BlurSettings& blur) override {
    // The counter rises only when Apply reports true.
    if (_blur.Apply(_framebuffer, viewport, blur)) ++_current.blurs;
  }

  std::optional<Texture2D> ReadPixels() override {
    // There is no framebuffer before the first BeginFrame, and so no picture.
    if (_framebuffer == 0) return std::nullopt;
    Texture2D picture(_targetWidth, _targetHeight);
    std::vector<Color32> pixels(size_t(_targetWidth) * _targetHeight);
    // EndFrame leaves the window's framebuffer bound, so the off-screen one is bound again here
    // and reading also works after the frame has ended.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _targetWidth, _targetHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    picture.SetPixels(pixels);
    return picture;
  }

  void EndFrame() override {
    // The counters are published before the early return, so off-screen devices report them as
    // well.
    _last = _current;
    if (_window.offscreen()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The picture is stretched if the window's size differs from the target's. GL allows the
    // linear filter for colour only, which is all that is copied.
    glBlitFramebuffer(0, 0, _targetWidth, _targetHeight, 0, 0, _window.width(), _window.height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _window.Present();
  }

  Stats LastFrameStats() const override { return _last; }

 private:
  // Points into the caller's items, so an entry is valid only during the DrawView call that made
  // it.
  struct Sorted {
    const DrawItem* item;
    float distance;
  };

  // Fills the buffers and records the attribute layout in the mesh's vertex array. CreateMesh and
  // UpdateMesh both come through here, so each optional attribute is switched off explicitly when
  // missing; otherwise an update without it would keep reading the old array.
  static void Upload(GpuMesh& mesh, const MeshView& view) {
    glBindVertexArray(mesh.vao);
    auto attribute = [&](int index, GLuint buffer, const void* data, size_t bytes, int size, GLenum type,
                         bool normalised) {
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
      glEnableVertexAttribArray(GLuint(index));
      glVertexAttribPointer(GLuint(index), size, type, normalised ? GL_TRUE : GL_FALSE, 0, nullptr);
    };
    const size_t count = view.positions.size();
    attribute(0, mesh.buffers[0], view.positions.data(), count * sizeof(glm::vec3), 3, GL_FLOAT, false);
    // An optional array is used only if it has exactly one entry per position. With 4 positions
    // and 3 normals, the normal array stays off, as the fourth vertex would read past its end.
    if (view.normals.size() == count) {
      attribute(1, mesh.buffers[1], view.normals.data(), count * sizeof(glm::vec3), 3, GL_FLOAT, false);
    } else {
      glDisableVertexAttribArray(1);
      glVertexAttrib3f(1, 0, 1, 0);
    }
    if (view.uvs.size() == count) {
      attribute(2, mesh.buffers[2], view.uvs.data(), count * sizeof(glm::vec2), 2, GL_FLOAT, false);
    } else {
      glDisableVertexAttribArray(2);
    }
    mesh.hasColors = view.colors.size() == count;
    if (mesh.hasColors) {
      // Colours go up as bytes and are normalised, so 255 reaches the shader as 1.0.
      attribute(3, mesh.buffers[3], view.colors.data(), count * sizeof(Color32), 4, GL_UNSIGNED_BYTE, true);
    } else {
      glDisableVertexAttribArray(3);
    }
    std::vector<uint32_t> indices;
    mesh.subMeshes.clear();
    for (std::span<const uint32_t> sub : view.subMeshes) {
      // All sub-meshes share one index buffer, and the size so far is where the next one starts.
      // An empty sub-mesh still gets its range, so the sub-mesh numbers match the caller's.
      mesh.subMeshes.push_back({GLsizei(indices.size()), GLsizei(sub.size())});
      for (uint32_t index : sub) indices.push_back(index < count ? index : 0);  // never read past the arrays
    }
    // The vertex array remembers its index buffer, so this binding has to happen while mesh.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }

  // Uploads the smaller copies the picture asks for into the bound texture and limits sampling to them;
  // false when it has none (sampling then stays on the picture itself).
  static bool UploadMipLevels(const Texture2D& texture) {
    const std::vector<Texture2D> levels = texture.BuildMipLevels();
    for (size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, levels[i].width(), levels[i].height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, levels[i].pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Without this limit, an update with fewer copies than before would leave old levels within
    // reach of the sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    return !levels.empty();
  }

  // Point pictures stay crisp inside each level and blend only between levels, so a far face never takes
  // a texel from a neighbouring tile; smooth pictures blend inside the level too.
  static GLint MipFilter(const Texture2D& texture) {
    return texture.filterMode == FilterMode::Point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
  }

  static void Free(GpuMesh& mesh) {
    glDeleteBuffers(GLsizei(mesh.buffers.size()), mesh.buffers.data());
    glDeleteVertexArrays(1, &mesh.vao);
  }

  // Sets blending, culling, depth test and scissor box afresh for each item, so no item depends on
  // the one drawn before it.
  void DrawItemNow(const DrawItem& item, const ViewSetup& view, const glm::mat4& viewProjection) {
    auto mesh = _meshes.find(item.mesh);
    // Items with an unknown mesh, a sub-mesh out of range or no indices are skipped and do not
    // count as draw calls.
    if (mesh == _meshes.end() || item.subMesh >= mesh->second.subMeshes.size()) return;
    const GpuMesh::Range range = mesh->second.subMeshes[item.subMesh];
    if (range.count == 0) return;
    const bool interface = item.shader == ShaderKind::Interface;
    const bool particle = item.shader == ShaderKind::Particle;
    // Blending follows the queue or the shader, while the sort in DrawView looks at the queue
    // alone.
    const bool blended = item.renderQueue >= 3000 || item.shader == ShaderKind::Water ||
                         item.shader == ShaderKind::Portal || interface || particle;
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended faces are still tested against the opaque depth but write none, so they do not
      // hide blended faces drawn after them.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    // Cut-out and see-through faces are seen from both sides (plants, leaves, water surfaces).
    const bool twoSided = item.shader == ShaderKind::AlphaTest || item.shader == ShaderKind::Water ||
                          item.shader == ShaderKind::Fire || item.shader == ShaderKind::Portal || interface ||
                          particle;
    if (twoSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    // Interface pieces are drawn in the order given, each over the last.
    if (interface)
      glDisable(GL_DEPTH_TEST);
    else
      glEnable(GL_DEPTH_TEST);
    const glm::ivec4& viewport = view.viewport;
    // A width of 0 means the item has no box of its own. Otherwise the box is cut to the viewport:
    // a viewport 800 wide at x 0 and a box 200 wide at x 700 leave x 700 to 800.
    if (item.scissor.z > 0) {
      const int x0 = std::max(viewport.x, item.scissor.x), y0 = std::max(viewport.y, item.scissor.y);
      const int x1 = std::min(viewport.x + viewport.z, item.scissor.x + item.scissor.z);
      const int y1 = std::min(viewport.y + viewport.w, item.scissor.y + item.scissor.w);
      // Boxes that do not overlap would give a negative size, which GL rejects, keeping the
      // previous box. Clamped to 0, they draw nothing.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    }

    const Program& program = _programs[int(item.shader)];
    glUseProgram(program.id);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4fv(program.color, 1, glm::value_ptr(item.color));
    glUniform1f(program.sun, view.sunLevel);
    glUniform3fv(program.ambient, 1, glm::value_ptr(view.ambient));
    glUniform1f(program.time, view.time);
    const int lights = std::min<int>(MAX_LIGHTS, int(view.lights.size()));
    glUniform1i(program.lightCount, lights);
    for (int i = 0; i < lights; ++i) {
      const glm::vec3 direction = glm::normalize(view.lights[i].direction);
      const glm::vec3 color = view.lights[i].color * view.lights[i].intensity;
      glUniform3fv(program.lightDirection + i, 1, glm::value_ptr(direction));
      glUniform3fv(program.lightColor + i, 1, glm::value_ptr(color));
    }
    glActiveTexture(GL_TEXTURE0);
    // Both handle 0 and a handle that is no longer in the map end at the white texture.
    auto texture = _textures.find(item.texture != 0 ? item.texture : _white);
    glBindTexture(GL_TEXTURE_2D, texture != _textures.end() ? texture->second : _textures[_white]);
    glUniform1i(program.texture, 0);
    glBindVertexArray(mesh->second.vao);
    // A constant attribute value is context state that the vertex array does not keep, so white is
    // set before each such draw. Its red of 1 counts as full block light.
    if (!mesh->second.hasColors) glVertexAttrib4f(3, 1, 1, 1, 1);
    // With a buffer bound, the last argument is a byte offset: a range starting at index 6 begins
    // at byte 24.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(range.offset) * sizeof(uint32_t)));
    ++_current.drawCalls;
  }

  void DrawSky(const ViewSetup& view, const glm::mat4& viewProjection) {
    // With the depth test off nothing is written to depth either, so everything in the view can
    // cover the sky.
    glDisable(GL_DEPTH_TEST);
    // The sky's triangle is counter-clockwise, which would count as a back face under GL_CW.
    glDisable(GL_CULL_FACE);
    glUseProgram(_sky);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(glGetUniformLocation(_sky, "uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform4fv(glGetUniformLocation(_sky, "uTop"), 1, glm::value_ptr(view.skyTop));
    glUniform4fv(glGetUniformLocation(_sky, "uHorizon"), 1, glm::value_ptr(view.skyHorizon));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Points are taken in world space, hence the identity model matrix. The depth test is still on
  // from DrawView, so nearer opaque surfaces hide the lines.
  void DrawLines(std::span<const LineBatch> lines, const glm::mat4& viewProjection) {
    const Program& program = _programs[int(ShaderKind::Color)];
    glUseProgram(program.id);
    glDisable(GL_CULL_FACE);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.f)));
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    for (const LineBatch& batch : lines) {
      if (batch.points.size() < 2) continue;
      glUniform4fv(program.color, 1, glm::value_ptr(batch.color));
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.points.size() * sizeof(glm::vec3)), batch.points.data(),
                   GL_STREAM_DRAW);
      // Two points make one segment and a spare last point is dropped: 5 points give 5 / 2 * 2 = 4
      // vertices and 2 segments.
      glDrawArrays(GL_LINES, 0, GLsizei(batch.points.size() / 2 * 2));
      _current.lineSegments += int(batch.points.size() / 2);
    }
    glBindVertexArray(0);
  }

  // Replaces the framebuffer and its colour and depth storage, so the old picture is lost. An
  // incomplete framebuffer is logged, but its size is still recorded, so it is not built again
  // until the size changes.
  void MakeTarget(int width, int height) {
    FreeTarget();
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(2, _attachments);
    glBindRenderbuffer(GL_RENDERBUFFER, _attachments[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _attachments[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _attachments[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _attachments[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GraphicsDevice", "the frame buffer is incomplete");
    _targetWidth = width;
    _targetHeight = height;
  }

  void FreeTarget() {
    if (_framebuffer == 0) return;
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(2, _attachments);
    // The zero marks the target as gone, which makes a second call harmless and tells ReadPixels
    // that there is nothing to read.
    _framebuffer = 0;
  }

  // Held by reference, so the window has to outlive the device.
  Window& _window;
  std::array<Program, size_t(ShaderKind::COUNT)> _programs{};
  GLuint _sky = 0, _emptyVao = 0, _lineVao = 0, _lineBuffer = 0;
  GLuint _framebuffer = 0;
  GLuint _attachments[2] = {0, 0};
  GLBlur _blur;
  int _targetWidth = 0, _targetHeight = 0;
  GpuHandle _next = 0;
  GpuHandle _white = 0;
  std::unordered_map<GpuHandle, GpuMesh> _meshes;
  std::unordered_map<GpuHandle, GLuint> _textures;
  // A member rather than a local so that its memory is reused from view to view.
  std::vector<Sorted> _order;
  // _current counts the frame being drawn; _last holds the finished one, so LastFrameStats does
  // not change halfway through a frame.
  Stats _current, _last;
};

}  // namespace

// Gives null when Init fails, so the caller has to check the result before using the device.
std::unique_ptr<GraphicsDevice> CreateGLDevice(Window& window) {
  auto device = std::make_unique<GLDevice>(window);
  if (!device->Init()) return nullptr;
  return device;
}

}  // namespace engine
