// OpenGL renderer. Sections: shader programs; GPU caches; frame targets; instance batching;
// shadow fitting; world pass; canvas pass; read-back and present.
#include "platform/gfx/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Quaternion.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ShaderSources.h"

namespace Platform::Gfx {

// ---- shader programs ----

namespace {

// Returns a shader object the caller must delete, or 0 after freeing the failed one. The driver's
// log, cut to 2047 characters, goes to `error` behind the stage name; a null `error` drops it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error)
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program, or 0 with the compiler's or linker's message in `error`.
GLuint BuildProgram(const char* vertex, const char* fragment, bool es, std::string* error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, Shaders::WithVersion(vertex, es), error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Shaders::WithVersion(fragment, es), error);
    if (!fs) {
        // The vertex stage compiled but will never be linked, so it is freed before leaving.
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only flags attached shaders for deletion and frees them with the program, so from here on
    // both outcomes have just `p` to look after.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};
// Init walks this table in step with its own array of targets, so the order world, shadow, canvas
// must be the same in both places.
const ProgramSource kPrograms[] = {
    {"world", Shaders::kWorldVertex, Shaders::kWorldFragment},
    {"shadow", Shaders::kShadowVertex, Shaders::kShadowFragment},
    {"canvas", Shaders::kCanvasVertex, Shaders::kCanvasFragment},
};

// Per-instance data: model matrix (16 floats, column-major) and colour.
struct InstanceData {
    float model[16];
    float color[4];
};
// DrawBatch reads the matrix columns at bytes 0, 16, 32 and 48 and the colour at 64, with this
// size as the stride; padding or a new field in front would break those offsets.
static_assert(sizeof(InstanceData) == 20 * sizeof(float));

// One corner of a canvas quad. Init maps the fields to attributes 0 to 5 as runs of consecutive
// floats, so their order matters. Only position, uv and localX/localY differ between the corners
// of a quad; the rest is repeated, which lets quads with different colours, corners and fills
// share one draw.
struct CanvasVertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, halfW, halfH;
    float radius, method, origin, amount;
    float mode, clockwise;
};

// Cache entry for one mesh id. The weak pointer does not prolong the mesh's life, and its expiry
// tells SweepCaches to free the GL objects. An indexCount of 0 makes DrawBatch skip the entry
// while its buffers stay for a later upload.
struct GpuMesh {
    std::weak_ptr<const MeshData> source;
    std::uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Cache entry for one texture id. `texture` stays 0 as long as the data has never been valid;
// `version` then remembers which version was already reported.
struct GpuTexture {
    std::weak_ptr<const TextureData> source;
    std::uint32_t version = 0;
    GLuint texture = 0;
};

// One instanced draw. The pointers are borrowed from the handles in the RenderList, so a batch
// means something only while WorldPass runs on that list.
struct Batch {
    const MeshData* mesh;
    const TextureData* texture;
    bool castShadows, receiveShadows, unlit, flipped;
    std::size_t first, count;  // range in the instance array
};

// Determinant of the upper 3x3: negative for mirrored transforms, whose winding flips.
float Determinant3(const Matrix4x4& m) {
    // Expanded along the first row. A scale of (-1, 1, 1) gives -1 and counts as mirrored; (-1,
    // -1, 1) gives +1, as two mirrors cancel out and the winding stays.
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1));
}

}  // namespace

// The GL objects and per-frame scratch behind Renderer. The methods call GL directly, so a context
// must be current, for Destroy as well. A frame goes through EnsureFrameTarget, then WorldPass
// (upload, batching, shadow map, draws), then CanvasPass for each canvas; the caches outlive the
// frame and SweepCaches trims them.
struct Renderer::Impl {
    RendererOptions options;
    bool es = false;
    GLuint worldProgram = 0, shadowProgram = 0, canvasProgram = 0;
    // Uniform locations.
    GLint wViewProjection = -1, wLightViewProjection = -1, wToLight = -1, wLightColor = -1, wAmbient = -1,
          wShadowStrength = -1, wShadowTexel = -1, wShadows = -1, wUseTexture = -1, wUnlit = -1,
          wTexture = -1, wShadowMap = -1;
    GLint sLightViewProjection = -1;
    GLint cTransform = -1, cTexture = -1;

    // Keyed by id rather than address, so a new mesh that lands at a freed mesh's address does not
    // pick up the old buffers.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    GLuint whiteTexture = 0;
    GLuint instanceBuffer = 0;
    GLuint canvasVao = 0, canvasVbo = 0;

    // The frame as read back and presented; with multisampling it is drawn into the sampled target
    // and resolved into this one at the end of the frame.
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    GLuint sampledFbo = 0, sampledColor = 0, sampledDepth = 0;
    int samples = 1;  // of the sampled target; 1: none, the frame is drawn into frameFbo
    int frameWidth = 0, frameHeight = 0;
    // Lets the passes draw without knowing whether EnsureFrameTarget managed to make a sampled
    // target.
    [[nodiscard]] GLuint drawFbo() const { return sampledFbo ? sampledFbo : frameFbo; }
    // Set by the first Render; until then PresentToDefault does nothing and ReadPixels returns an
    // empty image.
    bool hasFrame = false;
    GLuint shadowFbo = 0, shadowTexture = 0;

    std::uint64_t frameIndex = 0;
    RendererStats stats;

    // Scratch reused every frame.
    std::vector<InstanceData> instances;
    // During WorldPass the opaque batches come first and the transparent ones after them.
    std::vector<Batch> batches;
    std::vector<std::size_t> order;
    std::vector<std::pair<float, std::size_t>> transparent;  // (-squared distance, item index)
    std::vector<CanvasVertex> canvasVertices;
    std::vector<GlyphQuad> glyphs;

    bool Init();
    void Destroy();
    GpuMesh* Mesh(const MeshHandle& mesh);
    GLuint Texture(const TextureHandle& texture);
    void SweepCaches();
    void EnsureFrameTarget(int width, int height);
    void EnsureShadowMap();
    void BuildBatches(const RenderList& list);
    Matrix4x4 FitShadow(const RenderList& list) const;
    void DrawBatch(const Batch& b, bool shadowPass);
    void WorldPass(const RenderList& list, int width, int height);
    void CanvasPass(const DrawList2D& list, const Matrix4x4& transform);
};

// ---- setup ----

bool Renderer::Impl::Init() {
    es = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // The version is major * 10 + minor, so 3.3 is 33, and the message below splits 21 into "2.1".
    if ((es && version < 30) || (!es && version < 33)) {
        Debug::LogError("Renderer: OpenGL " + std::to_string(version / 10) + "." +
                        std::to_string(version % 10) + " is too old (needs 3.3, or ES 3.0)");
        return false;
    }
    GLuint* targets[] = {&worldProgram, &shadowProgram, &canvasProgram};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        *targets[i] = BuildProgram(kPrograms[i].vertex, kPrograms[i].fragment, es, &error);
        if (!*targets[i]) {
            Debug::LogError(std::string("Renderer: the ") + kPrograms[i].name +
                            " shader does not build: " + error);
            return false;
        }
    }
    // A name the linked program does not use gives -1, which the glUniform calls ignore, so the
    // results need no check.
    const auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    wViewProjection = loc(worldProgram, "uViewProjection");
    wLightViewProjection = loc(worldProgram, "uLightViewProjection");
    wToLight = loc(worldProgram, "uToLight");
    wLightColor = loc(worldProgram, "uLightColor");
    wAmbient = loc(worldProgram, "uAmbient");
    wShadowStrength = loc(worldProgram, "uShadowStrength");
    wShadowTexel = loc(worldProgram, "uShadowTexel");
    wShadows = loc(worldProgram, "uShadows");
    wUseTexture = loc(worldProgram, "uUseTexture");
    wUnlit = loc(worldProgram, "uUnlit");
    wTexture = loc(worldProgram, "uTexture");
    wShadowMap = loc(worldProgram, "uShadowMap");
    sLightViewProjection = loc(shadowProgram, "uLightViewProjection");
    cTransform = loc(canvasProgram, "uTransform");
    cTexture = loc(canvasProgram, "uTexture");

    glGenBuffers(1, &instanceBuffer);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Bound wherever a texture is absent or unusable; multiplying by white leaves a colour as it
    // is.
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minification filter wants mipmaps. With only level 0 present, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so canvasVbo
    // has to be bound before the attributes are set. CanvasPass then only refills that buffer.
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    const GLsizei stride = sizeof(CanvasVertex);
    const auto attrib = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(CanvasVertex, x));
    attrib(1, 2, offsetof(CanvasVertex, u));
    attrib(2, 4, offsetof(CanvasVertex, r));
    attrib(3, 4, offsetof(CanvasVertex, localX));
    attrib(4, 4, offsetof(CanvasVertex, radius));
    attrib(5, 2, offsetof(CanvasVertex, mode));
    glBindVertexArray(0);
    return true;
}

// Frees the GL objects but resets only the two maps; the other names keep their old values, so
// this belongs at the end of the Impl's life and is not a way to start over.
void Renderer::Impl::Destroy() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.texture);
    textures.clear();
    glDeleteProgram(worldProgram);
    glDeleteProgram(shadowProgram);
    glDeleteProgram(canvasProgram);
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &canvasVao);
    glDeleteBuffers(1, &canvasVbo);
    glDeleteFramebuffers(1, &frameFbo);
    glDeleteRenderbuffers(1, &frameColor);
    glDeleteRenderbuffers(1, &frameDepth);
    glDeleteFramebuffers(1, &sampledFbo);
    glDeleteRenderbuffers(1, &sampledColor);
    glDeleteRenderbuffers(1, &sampledDepth);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
}

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // FitShadow and WorldPass divide by this size and EnsureShadowMap allocates by it, so it must
    // be positive: 0 becomes 64, and 20000 becomes 8192.
    impl->options.shadowMapSize = std::clamp(options.shadowMapSize, 64, 8192);
    if (!impl->Init()) {
        // GL's delete calls ignore the name 0, so members Init never reached need no check.
        impl->Destroy();
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// The GL objects go with the renderer, so its context must still be current here.
Renderer::~Renderer() {
    _impl->Destroy();
}

const RendererStats& Renderer::stats() const {
    return _impl->stats;
}

std::string Renderer::contextDescription() const {
    const auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString returns null on an error, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
}

// Desktop GL accepts ES 3 shaders through this extension. The reverse is not attempted, so an ES
// context answers false.
bool Renderer::canBuildOtherDialect() const {
    return !_impl->es && epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
}

// Builds each program in the dialect this context does not use, discards it, and returns one
// "name: message" entry per failure. An empty result can also mean nothing was tried;
// canBuildOtherDialect tells the two apart.
std::vector<std::string> Renderer::BuildOtherDialect() const {
    std::vector<std::string> failures;
    if (!canBuildOtherDialect()) return failures;
    for (const ProgramSource& p : kPrograms) {
        std::string error;
        GLuint program = BuildProgram(p.vertex, p.fragment, !_impl->es, &error);
        if (!program) failures.push_back(std::string(p.name) + ": " + error);
        glDeleteProgram(program);
    }
    return failures;
}

// ---- GPU caches ----

GpuMesh* Renderer::Impl::Mesh(const MeshHandle& mesh) {
    // Gives the current GPU copy, uploading when the mesh is new or changed, or null when there is
    // nothing to draw. The pointer holds until SweepCaches erases the entry, since an
    // unordered_map does not move its elements when it grows.
    if (!mesh) return nullptr;
    if (mesh->vertices.empty() || mesh->indices.empty()) {
        // Emptied since the last upload: the GPU copy must not go on drawing the old shape.
        if (auto it = meshes.find(mesh->id); it != meshes.end()) {
            it->second.indexCount = 0;
            it->second.source = mesh;
            // Filling the arrays again needs another version bump, or the check further down takes
            // this empty copy as current.
            it->second.version = mesh->version;
        }
        return nullptr;
    }
    // A new id gets a fresh entry here, and its vao of 0 marks it as never set up.
    GpuMesh& g = meshes[mesh->id];
    // A copied MeshData keeps its id and version, so once the original is gone the same pair can
    // arrive from another object. The expired test forces an upload then.
    if (g.vao != 0 && g.version == mesh->version && !g.source.expired()) return &g;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        // Attributes 3 to 6 are the model matrix columns and 7 is the colour; divisor 1 advances
        // them once per instance. Their pointers are not set here because each DrawBatch aims them
        // at its own part of the instance buffer.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        // The index buffer binding is part of the vertex array and returns with it; the
        // GL_ARRAY_BUFFER binding is not and must be made again before glBufferData.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // Indices past the vertex array would read outside the buffer: drop such a mesh.
    for (std::uint32_t i : mesh->indices) {
        // With 4 vertices the highest index allowed is 3.
        if (i >= mesh->vertices.size()) {
            Debug::LogError("Renderer: mesh " + std::to_string(mesh->id) + " has an index past its vertices");
            glBindVertexArray(0);
            // Recording the version lets the next call return early, so the error is logged once
            // per version; the count of 0 keeps DrawBatch from drawing the mesh.
            g.source = mesh;
            g.version = mesh->version;
            g.indexCount = 0;
            return nullptr;
        }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.source = mesh;
    g.version = mesh->version;
    // Whole triangles only: 8 indices count as 6, and 2 count as 0, which DrawBatch skips.
    g.indexCount = static_cast<GLsizei>(mesh->indices.size() / 3 * 3);
    return &g;
}

// Gives a texture name to bind in each case: the cached or freshly uploaded one, or the white
// texel for null and invalid data. Callers that must know which they got ask valid() themselves.
GLuint Renderer::Impl::Texture(const TextureHandle& texture) {
    if (!texture) return whiteTexture;
    GpuTexture& g = textures[texture->id];
    if (!texture->valid()) {
        // Said once per version of the texture; it draws as plain colour meanwhile.
        if (g.version != texture->version || g.source.expired()) {
            Debug::LogError("Renderer: texture " + std::to_string(texture->id) + " is " +
                            std::to_string(texture->width) + "x" + std::to_string(texture->height) +
                            " but has " + std::to_string(texture->pixels.size()) + " bytes of pixels");
            g.source = texture;
            g.version = texture->version;
        }
        return whiteTexture;
    }
    if (g.texture != 0 && g.version == texture->version && !g.source.expired()) return g.texture;
    if (g.texture == 0) glGenTextures(1, &g.texture);
    // This changes the active unit's binding, possibly while CanvasPass is gathering quads for
    // another texture; its flush therefore binds the right one just before drawing.
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // Rows are packed without padding. Under GL's default alignment of 4, a 5 pixel wide R8 row
    // would be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format == TextureFormat::RGBA8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width, texture->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture->pixels.data());
    }
    // Neither filter reads mipmaps, which fits the single level uploaded above.
    GLint filter = texture->pointFilter ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.source = texture;
    g.version = texture->version;
    return g.texture;
}

// Frees the GPU copies of resources nobody holds any more. Until a sweep comes round they cost
// only memory, since the handles in a draw list keep what it draws alive. erase returns the next
// element, so the iterator advances only in the other branch.
void Renderer::Impl::SweepCaches() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- frame targets ----

void Renderer::Impl::EnsureFrameTarget(int width, int height) {
    // A steady size leaves here, so the sample count is worked out again only when the size
    // changes.
    if (frameFbo != 0 && width == frameWidth && height == frameHeight) return;
    if (frameFbo == 0) {
        glGenFramebuffers(1, &frameFbo);
        glGenRenderbuffers(1, &frameColor);
        glGenRenderbuffers(1, &frameDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
    // New storage for the same name, so a resize reuses the framebuffer and renderbuffers instead
    // of making new ones.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
    frameWidth = width;
    frameHeight = height;

    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver limit of 4, a request for 8 gives 4; 0 or less gives 1, which means no sampled
    // target.
    samples = std::clamp(options.samples, 1, std::max(1, static_cast<int>(most)));
    if (samples <= 1) return;
    if (sampledFbo == 0) {
        glGenFramebuffers(1, &sampledFbo);
        glGenRenderbuffers(1, &sampledColor);
        glGenRenderbuffers(1, &sampledDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampledDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // A context that cannot sample this target draws the frame as it is.
        Debug::LogDebug("Renderer: no " + std::to_string(samples) + "-sample frame target; drawing without");
        glDeleteFramebuffers(1, &sampledFbo);
        glDeleteRenderbuffers(1, &sampledColor);
        glDeleteRenderbuffers(1, &sampledDepth);
        // The zero makes drawFbo and the resolve in Render fall back to frameFbo. The next change
        // of size tries multisampling again.
        sampledFbo = sampledColor = sampledDepth = 0;
        samples = 1;
    }
}

void Renderer::Impl::EnsureShadowMap() {
    // Made when a frame first needs it, so a run without shadows never pays for the map. Its size
    // stays fixed for the renderer's life.
    if (shadowFbo != 0) return;
    const int size = options.shadowMapSize;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the reference depth is at most the stored one
    // instead of the depth itself, and the linear filter above can blend the results of
    // neighbouring texels, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment. Older desktop GL treats such a framebuffer as incomplete
    // unless drawing and reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// ---- instance batching ----

void Renderer::Impl::BuildBatches(const RenderList& list) {
    instances.clear();
    batches.clear();
    order.clear();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // Transparent items need depth order instead of grouping, so WorldPass appends them itself
        // afterwards.
        if (list.items[i].mesh && !list.items[i].transparent) order.push_back(i);
    }
    // Opaque items grouped by mesh, texture and draw state, so each group is one instanced draw.
    const auto key = [&](const DrawItem& d) {
        // The mirrored flag is in the key because glFrontFace is set once per draw, so a mirrored
        // and a plain copy of a mesh cannot share one. Pointers sort by address, so the order of
        // the groups carries no meaning.
        return std::make_tuple(d.mesh.get(), d.texture.get(), d.castShadows, d.receiveShadows, d.unlit,
                               Determinant3(d.model) < 0.0f);
    };
    // Ties keep the submission order; std::sort with the index as the last key does that without
    // the scratch buffer std::stable_sort allocates on every call.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::make_pair(key(list.items[a]), a) < std::make_pair(key(list.items[b]), b);
    });
    const auto push = [&](const DrawItem& d) {
        InstanceData inst;
        // Copied as it stands, and the matrix uniforms are passed untransposed too, so `m` has to
        // be column-major.
        std::memcpy(inst.model, d.model.m, sizeof inst.model);
        inst.color[0] = d.color.r;
        inst.color[1] = d.color.g;
        inst.color[2] = d.color.b;
        inst.color[3] = d.color.a;
        instances.push_back(inst);
    };
    // Equal items are neighbours now, so comparing with the last batch is enough. Items A, B, A
    // sorted as 0, 2, 1 give two batches: first 0 with count 2, and first 2 with count 1.
    for (std::size_t i : order) {
        const DrawItem& d = list.items[i];
        bool flipped = Determinant3(d.model) < 0.0f;
        if (!batches.empty()) {
            Batch& b = batches.back();
            // The last two tests keep a batch's instances in one unbroken range, which DrawBatch
            // relies on when it addresses them by `first` and `count`.
            if (b.mesh == d.mesh.get() && b.texture == d.texture.get() && b.castShadows == d.castShadows &&
                b.receiveShadows == d.receiveShadows && b.unlit == d.unlit && b.flipped == flipped &&
                b.count > 0 && b.first + b.count == instances.size()) {
                push(d);
                ++b.count;
                continue;
            }
        }
        // instances.size() is read before the push below, so `first` is this item's own slot.
        batches.push_back({d.mesh.get(), d.texture.get(), d.castShadows, d.receiveShadows, d.unlit, flipped,
                           instances.size(), 1});
        push(d);
    }
}

// ---- shadow fitting ----

// Light view-projection covering the part of the camera's view within shadowDistance: a sphere
// around that slice of the frustum, snapped to shadow-map texels so shadows do not shimmer.
Matrix4x4 Renderer::Impl::FitShadow(const RenderList& list) const {
    // Takes clip space back to world space, so the corners of the clip cube, with z -1 near and +1
    // far, become the corners of the camera's view.
    Matrix4x4 inv = (list.camera.projection * list.camera.view).inverse();
    Vector3 corners[8];
    int n = 0;
    for (int y = -1; y <= 1; y += 2) {
        for (int x = -1; x <= 1; x += 2) {
            Vector3 nearP = inv.MultiplyPoint(Vector3(static_cast<float>(x), static_cast<float>(y), -1.0f));
            Vector3 farP = inv.MultiplyPoint(Vector3(static_cast<float>(x), static_cast<float>(y), 1.0f));
            Vector3 ray = farP - nearP;
            float length = ray.magnitude();
            // Pulls the far corner in along its edge, measured from the near plane: an edge 300
            // long with a shadowDistance of 30 gives t = 0.1, and an edge no longer than the
            // distance keeps its full length.
            float t = length > list.camera.shadowDistance ? list.camera.shadowDistance / length : 1.0f;
            corners[n++] = nearP;
            corners[n++] = nearP + ray * t;
        }
    }
    Vector3 center;
    for (const Vector3& c : corners) center = center + c;
    center = center * (1.0f / 8.0f);
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, center));
    // Rounding up hides small changes of the radius as the camera turns: 17.2 and 17.9 both give
    // 18, so the texel size below stays put. The minimum of 1 keeps the volume and the texel size
    // above zero.
    radius = std::max(std::ceil(radius), 1.0f);

    Vector3 forward = list.light.direction.normalized();
    // A unit vector has a squared length of 1, so a result under 0.5 means the direction could not
    // be normalised; the light then shines straight down.
    if (forward.sqrMagnitude() < 0.5f) forward = Vector3::down();
    // The up vector must not run parallel to the view direction. Within about 8 degrees of
    // vertical, world forward takes its place.
    Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // Rotation only, with the light at the origin. The light's axes then do not move with the
    // camera, which the snapping below depends on.
    Matrix4x4 lightView =
        Matrix4x4::TRS(Vector3::zero(), Quaternion::LookRotation(forward, up), Vector3::one()).inverse();
    Vector3 c = lightView.MultiplyPoint3x4(center);
    float texel = 2.0f * radius / static_cast<float>(options.shadowMapSize);
    // Moves the centre in whole texels, so shadow edges fall on the same texels while the camera
    // glides. With radius 32 and a 2048 map a texel is 64 / 2048 = 0.03125, and 5.04 becomes 161 *
    // 0.03125 = 5.03125.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to 50 units behind the slice (towards the light) still throw shadows into it.
    Matrix4x4 projection = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            c.z - radius - 50.0f, c.z + radius);
    return projection * lightView;
}

// ---- world pass ----

void Renderer::Impl::DrawBatch(const Batch& b, bool shadowPass) {
    // Only looks the mesh up; WorldPass has already tried to upload it. No entry or a count of 0
    // means it cannot be drawn.
    auto it = meshes.find(b.mesh->id);
    if (it == meshes.end() || it->second.indexCount == 0) return;
    GpuMesh& g = it->second;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // The draw call takes no starting instance, so the batch's start goes into the attribute
    // pointers, which refer to the instance buffer bound just above. With first = 3, base is 240,
    // the columns start at 240, 256, 272 and 288, and the colour at 304.
    const std::size_t base = b.first * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 16));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 64));
    // Front faces are clockwise, and a mirrored transform turns them counter-clockwise. Without
    // the switch, culling would remove the side that should be seen.
    glFrontFace(b.flipped ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    // Shadow draws add only to their own call count, so `instances` and `triangles` do not count a
    // caster twice.
    if (shadowPass) {
        ++stats.shadowDrawCalls;
    } else {
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.count);
        stats.triangles += static_cast<int>(b.count) * (g.indexCount / 3);
    }
}

void Renderer::Impl::WorldPass(const RenderList& list, int width, int height) {
    // Upload what the frame needs; items whose mesh cannot be drawn are left out.
    for (const DrawItem& d : list.items) {
        // The draws below only look things up in the caches, so uploads have to happen before
        // them.
        if (d.mesh) Mesh(d.mesh);
        if (d.texture) Texture(d.texture);
    }
    // Empties and refills `instances` and `batches`, so the transparent items can only be appended
    // after it.
    BuildBatches(list);
    // Transparent items, farthest from the camera first, each its own single-instance batch.
    Vector3 cameraPos = list.camera.view.inverse().MultiplyPoint3x4(Vector3::zero());
    transparent.clear();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& d = list.items[i];
        if (!d.mesh || !d.transparent) continue;
        Vector3 p = d.model.MultiplyPoint3x4(Vector3::zero());
        // Negated so that an ascending sort puts the farthest first: distances 2 and 5 become -4
        // and -25, and -25 comes first. The distance is to the item's origin, not to its nearest
        // point.
        transparent.emplace_back(-(p - cameraPos).sqrMagnitude(), i);
    }
    std::sort(transparent.begin(), transparent.end());  // equal distances keep the submission order
    const std::size_t opaqueBatches = batches.size();
    for (const auto& [dist, i] : transparent) {
        const DrawItem& d = list.items[i];
        InstanceData inst;
        std::memcpy(inst.model, d.model.m, sizeof inst.model);
        inst.color[0] = d.color.r;
        inst.color[1] = d.color.g;
        inst.color[2] = d.color.b;
        inst.color[3] = d.color.a;
        // castShadows is false whatever the item asks for, as transparent items stay out of the
        // shadow map.
        batches.push_back({d.mesh.get(), d.texture.get(), false, d.receiveShadows, d.unlit,
                           Determinant3(d.model) < 0.0f, instances.size(), 1});
        instances.push_back(inst);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replacing the whole store each frame lets the driver hand out fresh memory instead of
    // waiting for draws that still read the old one. It must come after both kinds of batch have
    // added their instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    bool anyCaster = false;
    for (std::size_t i = 0; i < opaqueBatches; ++i) anyCaster = anyCaster || batches[i].castShadows;
    // With no opaque caster the map would stay empty, so neither the map nor its pass is needed.
    const bool shadows = list.light.enabled && list.light.shadows && anyCaster;
    Matrix4x4 lightViewProjection;
    if (shadows) {
        EnsureShadowMap();
        lightViewProjection = FitShadow(list);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, options.shadowMapSize, options.shadowMapSize);
        // glClear leaves depth alone while depth writes are off, so the mask comes first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the light, by slope and by a constant, so that lit
        // surfaces do not shadow themselves in stripes. Larger values would make shadows come
        // loose from their casters.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(sLightViewProjection, 1, GL_FALSE, lightViewProjection.m);
        for (std::size_t i = 0; i < opaqueBatches; ++i) {
            if (batches[i].castShadows) DrawBatch(batches[i], true);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // The shadow pass may have left its own framebuffer and viewport in place.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo());
    glViewport(0, 0, width, height);
    glUseProgram(worldProgram);
    Matrix4x4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(wViewProjection, 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(wLightViewProjection, 1, GL_FALSE, lightViewProjection.m);
    // Points against the light's travel. For a disabled light the direction is just a placeholder,
    // as its colour is scaled to 0 below while the ambient colour is still passed on.
    Vector3 toLight = list.light.enabled ? (list.light.direction.normalized() * -1.0f) : Vector3::up();
    glUniform3f(wToLight, toLight.x, toLight.y, toLight.z);
    float k = list.light.enabled ? list.light.intensity : 0.0f;
    glUniform3f(wLightColor, list.light.color.r * k, list.light.color.g * k, list.light.color.b * k);
    glUniform3f(wAmbient, list.light.ambient.r, list.light.ambient.g, list.light.ambient.b);
    glUniform1f(wShadowStrength, std::clamp(list.light.shadowStrength, 0.0f, 1.0f));
    glUniform1f(wShadowTexel, 1.0f / static_cast<float>(options.shadowMapSize));
    glUniform1i(wTexture, 0);
    glUniform1i(wShadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture : 0);
    // The loop below binds to whichever unit is active. Left on unit 1, it would replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);

    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch& b = batches[i];
        // Reached only when there are transparent batches. From here on depth is still tested, so
        // opaque objects hide them, but not written, so they do not hide each other.
        if (i == opaqueBatches) {
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that the frame stays opaque. Drawing alpha 0.5 over
            // 1 gives 0.5 + 1 * 0.5 = 1; with the colour factors it would drop to 0.5 * 0.5 + 0.5
            // = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glUniform1i(wShadows, shadows && b.receiveShadows ? 1 : 0);
        glUniform1i(wUnlit, b.unlit ? 1 : 0);
        // The cache entry of an invalid texture may hold 0 or an earlier picture, so valid()
        // decides here, not the lookup.
        bool textured = b.texture != nullptr && b.texture->valid();
        glUniform1i(wUseTexture, textured ? 1 : 0);
        if (textured) {
            auto t = textures.find(b.texture->id);
            glBindTexture(GL_TEXTURE_2D, t != textures.end() ? t->second.texture : whiteTexture);
        } else {
            glBindTexture(GL_TEXTURE_2D, whiteTexture);
        }
        DrawBatch(b, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---- canvas pass ----

void Renderer::Impl::CanvasPass(const DrawList2D& list, const Matrix4x4& transform) {
    // Turns the commands into triangles in list order and draws them in runs that share a texture.
    // The order must hold, since later quads blend over earlier ones. Depth state is left as the
    // caller set it: tested for world canvases, off for overlays.
    if (list.empty()) return;
    std::shared_ptr<const Font> font;
    GLuint fontTexture = 0;
    glUseProgram(canvasProgram);
    glUniformMatrix4fv(cTransform, 1, GL_FALSE, transform.m);
    glUniform1i(cTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    // A canvas shows from both sides, also when its transform mirrors it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    GLuint bound = whiteTexture;
    canvasVertices.clear();
    // Draws what has gathered under `bound` and starts over. With nothing gathered, as when the
    // very first quad has a texture, it does nothing.
    const auto flush = [&]() {
        if (canvasVertices.empty()) return;
        glBindTexture(GL_TEXTURE_2D, bound);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasVertices.size() * sizeof(CanvasVertex)),
                     canvasVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(canvasVertices.size()));
        ++stats.drawCalls;
        canvasVertices.clear();
    };
    // Quads whose texture differs from the batch's start a new draw; plain colour fits any batch.
    const auto use = [&](GLuint texture) {
        if (texture != bound) {
            // Must run before `bound` changes, or the quads gathered so far would be drawn with
            // the new texture.
            flush();
            bound = texture;
        }
    };
    const auto quad = [&](const Rect2D& r, const Rect2D& uv, Color c, float radius, const Fill& fill,
                          float mode) {
        if (r.width <= 0.0f || r.height <= 0.0f) return;
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        // A corner cannot be rounder than half the shorter side: a 100 x 20 quad with radius 30
        // gets 10.
        float rad = std::clamp(radius, 0.0f, std::min(hw, hh));
        // The vertex has no separate flag for the fill, so -1 stands for none.
        float method = fill.enabled ? static_cast<float>(fill.method) : -1.0f;
        float amount = std::clamp(fill.amount, 0.0f, 1.0f);
        const float xs[2] = {r.x, r.xMax()}, ys[2] = {r.y, r.yMax()};
        const float us[2] = {uv.x, uv.xMax()}, vs[2] = {uv.y, uv.yMax()};
        // Each pair picks an x end and a y end, giving two triangles that share the diagonal from
        // the low to the high corner. The local coordinates pushed below are relative to the
        // centre, so a 100 x 20 quad runs from -50 to 50 and from -10 to 10.
        const int corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (const auto& k : corners) {
            canvasVertices.push_back({xs[k[0]], ys[k[1]], us[k[0]], vs[k[1]], c.r, c.g, c.b, c.a,
                                      k[0] ? hw : -hw, k[1] ? hh : -hh, hw, hh, rad, method,
                                      static_cast<float>(fill.origin), amount, mode,
                                      fill.clockwise ? 1.0f : 0.0f});
        }
    };
    for (const DrawList2D::Command& cmd : list.commands()) {
        if (cmd.kind == DrawList2D::Command::Kind::Quad) {
            const QuadCommand& q = list.quads()[cmd.index];
            // 0 is plain colour, 1 an RGBA8 picture, and 2 single-channel coverage, which the
            // glyph quads below use as well.
            float mode = 0.0f;
            if (q.texture) {
                GLuint texture = Texture(q.texture);  // a broken texture is reported and drawn as colour
                if (q.texture->valid()) {
                    use(texture);
                    mode = q.texture->format == TextureFormat::R8 ? 2.0f : 1.0f;
                }
            }
            quad(q.rect, q.uv, q.color, q.cornerRadius, q.fill, mode);
        } else {
            const TextCommand& t = list.texts()[cmd.index];
            if (t.text.empty()) continue;
            if (!font) {
                // Asked for at the first non-empty text, so a canvas without text never loads a
                // font. If there is none, the text is skipped and the quads are still drawn.
                font = Font::Default();
                if (!font) continue;
                fontTexture = Texture(font->atlas());
            }
            // One atlas serves all texts of the pass, so labels in a row, even with plain quads
            // between them, end up in a single draw.
            use(fontTexture);
            glyphs.clear();
            font->Layout(t, glyphs);
            for (const GlyphQuad& g : glyphs) quad(g.rect, g.uv, t.color, 0.0f, Fill{}, 2.0f);
        }
    }
    // The last run has no texture change after it to trigger its draw.
    flush();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---- frame, read-back and present ----

void Renderer::Render(const FrameDrawData& frame, int width, int height) {
    Impl& r = *_impl;
    // Renderbuffers of size zero would leave the frame target incomplete, so each side is at least
    // one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    r.stats.drawCalls = r.stats.shadowDrawCalls = r.stats.instances = r.stats.triangles = 0;
    r.EnsureFrameTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, r.drawFbo());
    glViewport(0, 0, width, height);
    // Clearing obeys both the depth mask and the scissor box, so whatever state was left behind is
    // reset first.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    const RenderList& world = frame.world;
    Color clear = world.camera.enabled ? world.camera.clearColor : Color::black();
    // Alpha is fixed at 1 whatever the camera's colour says; the blending in both passes counts on
    // an opaque start.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world.camera.enabled) {
        r.WorldPass(world, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, r.drawFbo());
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        // World canvases are hidden by nearer objects but write no depth. With writes on, the
        // GL_LESS test would reject a canvas's later quads for lying in the same plane as its
        // earlier ones.
        glDepthMask(GL_FALSE);
        Matrix4x4 viewProjection = world.camera.projection * world.camera.view;
        for (const WorldCanvas& canvas : world.worldCanvases)
            r.CanvasPass(canvas.list, viewProjection * canvas.model);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    // Makes one canvas unit one pixel, counted from the bottom left: at 800 x 600, the point (400,
    // 300) lands in the centre.
    Matrix4x4 pixels =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    for (const DrawList2D& overlay : frame.overlays) r.CanvasPass(overlay, pixels);
    if (r.sampledFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.sampledFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.frameFbo);
        // Merges the samples of each pixel into frameFbo, which read-back and present use. Such a
        // blit cannot scale, so both rectangles are the same size.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, r.frameFbo);
    }
    r.hasFrame = true;
    // Sweep released resources about once a second at 60 fps.
    if (++r.frameIndex % 60 == 0) r.SweepCaches();
    // These are cache entries: released resources not yet swept still count, and so do invalid
    // textures that were never uploaded.
    r.stats.meshesOnGpu = static_cast<int>(r.meshes.size());
    r.stats.texturesOnGpu = static_cast<int>(r.textures.size());
}

void Renderer::PresentToDefault(int width, int height) {
    Impl& r = *_impl;
    if (!r.hasFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel. Otherwise the frame is stretched over the whole target
    // with linear filtering, and its aspect ratio is not kept.
    glBlitFramebuffer(0, 0, r.frameWidth, r.frameHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      r.frameWidth == width && r.frameHeight == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Waits until the GPU has finished the frame, so it is slow to call while running. Rows arrive
// bottom first, the order Image keeps and WritePng expects.
Image Renderer::ReadPixels() const {
    const Impl& r = *_impl;
    Image image;
    if (!r.hasFrame) return image;
    image.width = r.frameWidth;
    image.height = r.frameHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frameFbo);
    // Image has no padding between rows. A leftover alignment of 8 would pad rows of odd width and
    // write past the end of the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace Platform::Gfx
