/*
 * Draws a world with OpenGL: it gathers what is in view into queues of draw items, sorts them and
 * issues them pass by pass. Create runs Build, which loads the functions, compiles the shaders and
 * makes the buffers, and hands out a renderer only when that succeeds. Each Render sets up camera,
 * light and sky, fills the queues and one shared vertex stream, uploads the stream, then draws
 * sky, opaque meshes, shadows, liquids, blended items and UI in that order. Queued items hold
 * plain pointers and offsets, good only for the frame that gathered them. The OpenGL context must
 * be current throughout.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <future>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <system_error>
#include <unordered_set>

#include "engine/camera/CameraDirector.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/FrameScene.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/OutlineAtlas.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/SkyGrid.h"
#include "engine/render/gl/SpriteBuilder.h"
#include "engine/render/gl/StaticBatcher.h"
#include "engine/render/gl/StreamBuffer.h"
#include "engine/render/gl/TextLayoutCache.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/ViewFrustum.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Both the interval between clean-ups and the age handed to them: at frame 240 the text layouts
// are told to drop what has been unused since frame 120.
constexpr uint64_t kKeepUnusedFrames = 120;
// A shadow blob fades and widens with the caster's height above the surface; past this it is gone.
constexpr float kShadowFadeHeight = 6.0f;

// Kept as ready strings, so that naming a property during a draw builds no string from a literal.
const std::string kGloss = "_Gloss";
const std::string kColor = "_Color";
const std::string kTopColor = "_TopColor";
const std::string kStripeColor = "_StripeColor";
const std::string kFillAmount = "_FillAmount";
const std::string kWobbleX = "_WobbleX";
const std::string kWobbleZ = "_WobbleZ";

// The font and its two-channel atlas, made off the main thread: the renderer starts it when it is
// created, so that it is ready by the first frame with text (the game loads in the meantime).
struct PreparedFont {
    // Null when the font could not be made; error then says why and texels stays empty.
    std::shared_ptr<Font> font;
    std::vector<uint8_t> texels;
    std::string error;
};

// Can run on a worker thread, where the OpenGL context is not current, so it only prepares bytes.
// TextFont uploads them later on the rendering thread.
PreparedFont PrepareFont() {
    PreparedFont prepared;
    prepared.font = Font::Default(prepared.error);
    if (prepared.font)
        prepared.texels = OutlineAtlas::Build(prepared.font->AtlasPixels(), prepared.font->AtlasWidth(),
                                              prepared.font->AtlasHeight());
    return prepared;
}

std::future<PreparedFont> StartPreparingFont() {
    // std::async with launch::async throws when it cannot start a thread. The deferred future runs
    // PrepareFont inside the get() that TextFont makes, so the caller sees the same result either
    // way, only later.
    try {
        return std::async(std::launch::async, PrepareFont);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, PrepareFont);  // no thread to be had: on first use
    }
}

bool IsSpriteShader(ShaderKind kind) {
    return kind == ShaderKind::Particle || kind == ShaderKind::Trail || kind == ShaderKind::Text;
}

// Batched pieces go to the opaque queue with an identity model matrix, so a kind that needs
// blending or its object's own matrix must stay out.
bool IsBatchable(ShaderKind kind) {
    return kind == ShaderKind::Lit || kind == ShaderKind::Unlit || kind == ShaderKind::Danger;
}

// Everything a frame's shaders share.
struct FrameUniforms {
    glm::mat4 viewProj{1.0f};
    glm::mat4 invViewProj{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraForward{0.0f, 0.0f, 1.0f};
    // Right and up are not sent to the shaders by Use; GatherSprites hands them to the particle
    // builder on the CPU.
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Vec3 lightColor{1.0f};
    Vec3 ambient{0.5f};
    Vec3 skyTop{0.4f, 0.6f, 0.9f};
    Vec3 skyHorizon{0.9f};
    // Holds FogStart in x and FogEnd in y.
    Vec2 fog{0.0f};
    Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    float time = 0.0f;
};

// One draw: a range of a GPU mesh with a material, or a range of the frame's sprite vertices.
struct DrawItem {
    ShaderKind shader;
    // Null for shadows and sprites, for which ApplyMaterial then sets nothing.
    const Material* material;
    const GpuMesh* mesh;  // none: sprite vertices
    // Counted in indices when there is a mesh and in stream vertices when there is none.
    uint32_t first;
    uint32_t count;
    glm::mat4 model;
    // Squared distance from the camera: to the model's origin for blended draws (back to front), to
    // the nearest point of the world bounds for opaque ones (front to back).
    float depth;
    Vec4 outlineColor;   // text only
    uint32_t order = 0;  // place in its queue as gathered: breaks depth ties the same way every frame
};

// Works per axis: what remains of the distance to the centre after the half size is taken off, and
// never less than 0. A box at x = 0 with half size 1, seen from x = 4, leaves 3 and gives 9; a
// point inside the box gives 0.
float NearestDistanceSquared(const Bounds& bounds, Vec3 from) {
    const Vec3 outside = glm::max(glm::abs(from - bounds.center) - bounds.extents, Vec3(0.0f));
    return glm::dot(outside, outside);
}

// Weighing the absolute matrix columns by the local half sizes gives the axis-aligned box around
// the turned one without moving its eight corners. A quarter turn about y takes extents (1, 2, 3)
// to (3, 2, 1).
Bounds TransformBounds(const Bounds& local, const glm::mat4& toWorld) {
    const glm::mat3 axes(toWorld);
    const Vec3 extents = glm::abs(axes[0]) * local.extents.x + glm::abs(axes[1]) * local.extents.y +
                         glm::abs(axes[2]) * local.extents.z;
    return {Vec3(toWorld * Vec4(local.center, 1.0f)), extents};
}

// Opaque draws front to back, so that a software rasteriser rejects hidden pixels on depth before
// shading them; draws at the same distance grouped by shader and material.
void SortNearFirst(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.shader != b.shader ? a.shader < b.shader : a.material < b.material;
    });
}

// Back to front, without the scratch buffer a stable sort would allocate every frame.
void SortFarFirst(std::vector<DrawItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        items[i].order = uint32_t(i);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

void SetVec3(const GlApi& gl, GLint location, Vec3 v) {
    gl.Uniform3f(location, v.x, v.y, v.z);
}
void SetVec4(const GlApi& gl, GLint location, Vec4 v) {
    gl.Uniform4f(location, v.x, v.y, v.z, v.w);
}
// glm stores matrices column by column, as OpenGL expects, so nothing is transposed.
void SetMat4(const GlApi& gl, GLint location, const glm::mat4& m) {
    gl.UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

struct GlRenderer::Impl {
    // Declared first and so destroyed last: the objects below are made from it, and it is still
    // there while they go.
    GlApi gl;
    std::array<std::unique_ptr<ShaderProgram>, size_t(ShaderKind::Count)> programs;
    std::unique_ptr<StreamBuffer> stream;
    std::unique_ptr<StaticBatcher> statics;
    std::unique_ptr<GpuMeshCache> meshes;
    std::unique_ptr<UiPass> uiPass;
    UiDrawList uiList;
    // Bound for the sky, which has no vertex data of its own; a core context refuses to draw with
    // no vertex array bound.
    GLuint emptyVao = 0;
    // 0 until TextFont has uploaded a font.
    GLuint atlas = 0;
    // The destructor of a future from std::async waits for its thread, so a renderer that is
    // dropped early may block until the font is done.
    std::future<PreparedFont> fontReady;
    std::shared_ptr<Font> font;
    // Set on the first try whatever comes of it, so that a missing font is reported once and not
    // sought again each frame.
    bool fontLooked = false;

    FrameScene scene;
    // Where this frame shows the objects: bodies between their fixed steps.
    const DrawnPoses* drawn = nullptr;
    FrameUniforms frame;
    ViewFrustum frustum;
    Environment defaultEnvironment;
    // This list and the queues below are refilled every frame; as members they keep their memory
    // between frames.
    std::vector<StaticBatcher::Source> staticSources;
    std::vector<SkyGrid::Range> skyRows;
    std::vector<DrawItem> opaque, liquids, transparent;
    // All of the frame's blobs in one draw, as they share shader and state. Its count is 0 when
    // there are none, and Draw then does nothing.
    DrawItem shadows{};
    TextLayoutCache layouts;
    std::unordered_set<std::string> warnedShaders;
    RenderStats stats;
    // The first frame is number 1, as SetupFrame raises it before anything uses it. Caches take it
    // as the time of use, and Use compares it with each program's frameSet.
    uint64_t frameNumber = 0;

    ~Impl();
    bool Build(std::string& error);
    void Render(World& world, int width, int height);

    // ---- frame setup
    void SetupFrame(World& world, int width, int height);
    ShaderKind KindOf(const Material& material);
    const Font* TextFont();

    // ---- gathering draws
    void GatherMeshes();
    void AddMeshDraws(const FrameScene::Renderable& renderable, const GpuMesh* gpu, const glm::mat4& model);
    void AddStaticDraws(const StaticBatcher::Batch& batch);
    void GatherShadows();
    void GatherSprites(World& world);
    void GatherLabels();

    // ---- drawing
    ShaderProgram& Use(ShaderKind kind);
    void ApplyMaterial(const ShaderProgram& program, ShaderKind kind, const Material* material);
    void Draw(const DrawItem& item);
    void DrawSky();
    void DrawQueues();
    void DrawUi(int width, int height);
    void CountDraw(uint32_t indexCount);
};

// A nonzero id also shows that the function table was filled: when loading fails, both ids are
// still 0 and no null pointer is called. The context must still be current here.
GlRenderer::Impl::~Impl() {
    if (atlas)
        gl.DeleteTextures(1, &atlas);
    if (emptyVao)
        gl.DeleteVertexArrays(1, &emptyVao);
}

// Loading comes first because everything after it calls through gl. On failure error is filled in
// and the half-built state is left for Create to discard.
bool GlRenderer::Impl::Build(std::string& error) {
    if (!gl.Load(error))
        return false;
    for (size_t i = 0; i < programs.size(); ++i) {
        // The enumerator's value is the array index, which is how Use and DrawUi find a program
        // again.
        const auto kind = ShaderKind(i);
        programs[i] = std::make_unique<ShaderProgram>(gl);
        std::string message;
        if (!programs[i]->Build(ShaderSources::Vertex(kind, gl.es), ShaderSources::Fragment(kind, gl.es),
                                message)) {
            error = std::string("shader ") + ShaderSources::Name(kind) + ": " + message;
            return false;
        }
    }
    // Started after the shaders, so a build that fails on one of them leaves no font thread to
    // wait for.
    fontReady = StartPreparingFont();
    stream = std::make_unique<StreamBuffer>(gl);
    statics = std::make_unique<StaticBatcher>(gl);
    meshes = std::make_unique<GpuMeshCache>(gl);
    uiPass = std::make_unique<UiPass>(gl);
    gl.GenVertexArrays(1, &emptyVao);
    return true;
}

// ---------------------------------------------------------------- frame setup

void GlRenderer::Impl::SetupFrame(World& world, int width, int height) {
    ++frameNumber;
    stats = {};
    scene.Collect(world);
    drawn = &world.Service<DrawnPoses>();

    CameraState camera;
    // The view when the world has no live camera director.
    camera.position = Vec3(0.0f, 2.0f, -10.0f);
    if (scene.director)
        camera = scene.director->Output();
    const CameraView view = CameraView::From(camera, float(width) / float(std::max(height, 1)));
    frame.viewProj = view.projection * view.view;
    frame.invViewProj = glm::inverse(frame.viewProj);
    frustum = ViewFrustum(frame.viewProj);
    frame.cameraPosition = camera.position;
    frame.cameraRight = camera.rotation * Vec3(1.0f, 0.0f, 0.0f);
    frame.cameraUp = camera.rotation * Vec3(0.0f, 1.0f, 0.0f);
    frame.cameraForward = camera.rotation * Vec3(0.0f, 0.0f, 1.0f);

    if (scene.light) {
        frame.lightDirection = scene.light->Direction();
        frame.lightColor = scene.light->Color() * scene.light->Intensity();
    } else {
        // From above, behind the camera and a little to its left.
        const Vec3 forward = camera.rotation * Vec3(0.0f, 0.0f, 1.0f);
        // Follows the camera as it turns. An unturned camera gives (0.3, -1, 0.6), about (0.25,
        // -0.83, 0.50) once normalised. The forward and right parts together are only about 0.67
        // long, so they can never cancel the downward 1 and leave a zero vector to normalise.
        frame.lightDirection =
            glm::normalize(forward * 0.6f + frame.cameraRight * 0.3f + Vec3(0.0f, -1.0f, 0.0f));
        frame.lightColor = Vec3(1.0f, 0.96f, 0.9f);
    }
    const Environment& env = scene.environment ? *scene.environment : defaultEnvironment;
    frame.ambient = env.Ambient();
    frame.skyTop = env.SkyTop();
    frame.skyHorizon = env.SkyHorizon();
    frame.fog = Vec2(env.FogStart(), env.FogEnd());
    frame.shadowColor = env.ShadowColor();
    // The shaders run on RealTime, while GatherSprites gives the trails GameTime.
    frame.time = float(world.GetTime().RealTime());
}

ShaderKind GlRenderer::Impl::KindOf(const Material& material) {
    bool known = false;
    const ShaderKind kind = ShaderSources::KindForName(material.Shader(), known);
    // The insert tells whether the name is new, which keeps this to one warning per name although
    // it is asked for each material every frame.
    if (!known && warnedShaders.insert(material.Shader()).second)
        Log::Warning("renderer: no shader '" + material.Shader() + "'; drawn as Lit");
    return kind;
}

// The first call waits for the font if it is not ready yet, then uploads its atlas, so it must run
// where the context is current. Returns null when there is no font, and callers then leave text
// out.
const Font* GlRenderer::Impl::TextFont() {
    if (!fontLooked) {
        fontLooked = true;
        // A future gives its result only once, and fontLooked sees to it that this line runs only
        // once.
        PreparedFont prepared = fontReady.valid() ? fontReady.get() : PrepareFont();
        font = std::move(prepared.font);
        if (!font) {
            Log::Warning("renderer: text is not drawn: " + prepared.error);
            return nullptr;
        }
        const std::vector<uint8_t>& texels = prepared.texels;
        gl.GenTextures(1, &atlas);
        gl.BindTexture(GL_TEXTURE_2D, atlas);
        // Tells OpenGL that rows follow one another without padding. With its default of 4, a row
        // of five two-byte texels would be read as 12 bytes and not 10, and the glyphs would
        // shear.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RG8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RG,
                      GL_UNSIGNED_BYTE, texels.data());
        // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // the texture would count as incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return font.get();
}

// ---------------------------------------------------------------- gathering

void GlRenderer::Impl::GatherMeshes() {
    opaque.clear();
    liquids.clear();
    transparent.clear();
    staticSources.clear();
    for (const FrameScene::Renderable& r : scene.renderables) {
        bool batchable = r.renderer->IsStatic() && r.renderer->MaterialCount() > 0;
        for (size_t slot = 0; batchable && slot < r.renderer->MaterialCount(); ++slot) {
            const Material* material = r.renderer->SharedMaterial(slot);
            // An empty slot does not rule out batching, but one unsuited material keeps the whole
            // renderer out, and its submeshes are then drawn one by one.
            batchable = !material || IsBatchable(KindOf(*material));
        }
        if (batchable)
            staticSources.push_back({r.renderer, r.mesh});
        else
            AddMeshDraws(r, &meshes->Get(*r.mesh, frameNumber), drawn->LocalToWorld(r.renderer->GetTransform()));
    }
    // Must run before GatherShadows, which reads the surfaces under the casters from the batcher.
    statics->Update(staticSources);
    for (const StaticBatcher::Batch& batch : statics->Batches())
        AddStaticDraws(batch);
}

// One draw per run of adjacent pieces in view.
void GlRenderer::Impl::AddStaticDraws(const StaticBatcher::Batch& batch) {
    const ShaderKind kind = KindOf(*batch.material);
    const std::vector<StaticBatcher::Piece>& pieces = batch.pieces;
    // The body moves i on by at least one, both when it skips a piece and when it starts a run.
    for (size_t i = 0; i < pieces.size();) {
        if (!frustum.Intersects(pieces[i].bounds)) {
            ++i;
            continue;
        }
        const uint32_t first = pieces[i].firstIndex;
        Vec3 lo = pieces[i].bounds.Min(), hi = pieces[i].bounds.Max();
        uint32_t end = first + pieces[i].indexCount;
        // Three visible pieces of 36 indices at 0, 36 and 72 become one draw of 108. With the
        // middle one out of view they become two draws of 36, since a run must have no gap.
        for (++i; i < pieces.size() && pieces[i].firstIndex == end && frustum.Intersects(pieces[i].bounds);
             ++i) {
            end += pieces[i].indexCount;
            lo = glm::min(lo, pieces[i].bounds.Min());
            hi = glm::max(hi, pieces[i].bounds.Max());
        }
        const Bounds run{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        // The pieces' bounds are tested in world space as they stand and the vertices need no
        // further placing, hence the identity matrix.
        opaque.push_back({kind, batch.material, batch.gpu.get(), first, end - first, glm::mat4(1.0f),
                          NearestDistanceSquared(run, frame.cameraPosition), Vec4(0.0f)});
    }
}

void GlRenderer::Impl::AddMeshDraws(const FrameScene::Renderable& r, const GpuMesh* gpu,
                                    const glm::mat4& model) {
    const Mesh& mesh = **r.mesh;
    const size_t slots = r.renderer->MaterialCount();
    if (slots == 0)
        return;
    // The mesh is culled as a whole, so one visible submesh brings in all the others.
    const Bounds bounds = TransformBounds(mesh.GetBounds(), model);
    if (!frustum.Intersects(bounds))
        return;
    const float depth =
        glm::dot(Vec3(model[3]) - frame.cameraPosition, Vec3(model[3]) - frame.cameraPosition);
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        // A mesh with more submeshes than materials repeats the last one: four submeshes with two
        // materials use slots 0, 1, 1, 1. The early return on zero slots keeps slots - 1 from
        // wrapping round.
        const Material* material = r.renderer->SharedMaterial(std::min(s, slots - 1));
        if (!material)
            continue;
        const ShaderKind kind = KindOf(*material);
        const Mesh::SubMesh range = mesh.GetSubMesh(s);
        DrawItem item{kind, material, gpu, range.firstIndex, range.indexCount, model, depth, Vec4(0.0f)};
        if (kind == ShaderKind::Liquid) {
            liquids.push_back(item);
        } else if (IsSpriteShader(kind)) {
            // A sprite shader reads another vertex layout: on a mesh it draws as blended Unlit.
            item.shader = ShaderKind::Unlit;
            transparent.push_back(item);
        } else if (kind == ShaderKind::Glass) {
            transparent.push_back(item);
        } else {
            item.depth = NearestDistanceSquared(bounds, frame.cameraPosition);
            opaque.push_back(item);
        }
    }
}

// A soft blob on the highest static surface straight below each shadow caster.
void GlRenderer::Impl::GatherShadows() {
    const uint32_t first = stream->Size();
    // A surface is the top of a static source's bounding box, not its actual triangles.
    const std::vector<Bounds>& surfaces = statics->SourceBounds();
    for (const FrameScene::Renderable& r : scene.renderables) {
        if (!r.renderer->CastShadow())
            continue;
        const Bounds caster = r.renderer->BoundsUnder(drawn->LocalToWorld(r.renderer->GetTransform()));
        const float bottom = caster.Min().y;
        float top = 0.0f;
        bool found = false;
        for (const Bounds& s : surfaces) {
            const Vec3 lo = s.Min(), hi = s.Max();
            // The caster's centre must lie over the box. The 0.05 still accepts a support that the
            // caster has sunk into slightly. Testing found before comparing with top lets the
            // first surface count at any height, even below the 0 that top starts from.
            if (caster.center.x < lo.x || caster.center.x > hi.x || caster.center.z < lo.z ||
                caster.center.z > hi.z || hi.y > bottom + 0.05f || (found && hi.y <= top))
                continue;
            top = hi.y;
            found = true;
        }
        if (!found)
            continue;
        // The tolerance above can put the surface a little over the caster's bottom; that counts
        // as touching.
        const float height = std::max(bottom - top, 0.0f);
        const float fade = 1.0f - height / kShadowFadeHeight;
        if (fade <= 0.0f)
            continue;
        // At a height of 3 the fade is 1 - 3/6 = 0.5, and a half width of 1 grows to 1.15 + 0.45 =
        // 1.6. The floor of 0.1 keeps a very thin caster's blob from vanishing.
        const Vec2 radii =
            glm::max(Vec2(caster.extents.x, caster.extents.z), Vec2(0.1f)) * (1.15f + 0.15f * height);
        Vec4 color = frame.shadowColor;
        color.a *= fade;
        // Lifted slightly, so that the blob does not lie in the same plane as the surface and
        // flicker against it.
        SpriteBuilder::AddBlob(stream->Vertices(), Vec3(caster.center.x, top + 0.01f, caster.center.z), radii,
                               color);
    }
    shadows = {ShaderKind::Shadow,     nullptr,         nullptr, first,
               stream->Size() - first, glm::mat4(1.0f), 0.0f,    Vec4(0.0f)};
}

void GlRenderer::Impl::GatherSprites(World& world) {
    // Queues whatever was appended since first, and nothing if the builder added no vertices. It
    // must be called straight after the builder, because the range ends at the stream's present
    // size. The range is sorted as one item by its object's position.
    auto addRange = [&](ShaderKind kind, uint32_t first, Vec3 at) {
        if (stream->Size() > first)
            transparent.push_back({kind, nullptr, nullptr, first, stream->Size() - first, glm::mat4(1.0f),
                                   glm::dot(at - frame.cameraPosition, at - frame.cameraPosition),
                                   Vec4(0.0f)});
    };
    for (const ParticleEffect* effect : scene.particles) {
        const uint32_t first = stream->Size();
        SpriteBuilder::AddParticles(stream->Vertices(), *effect, frame.cameraRight, frame.cameraUp);
        addRange(ShaderKind::Particle, first, drawn->Position(effect->GetTransform()));
    }
    const double now = world.GetTime().GameTime();
    for (const TrailRenderer* trail : scene.trails) {
        const uint32_t first = stream->Size();
        SpriteBuilder::AddTrail(stream->Vertices(), *trail, frame.cameraPosition, now);
        addRange(ShaderKind::Trail, first, drawn->Position(trail->GetTransform()));
    }
}

void GlRenderer::Impl::GatherLabels() {
    // The font is not asked for when there are no labels, so this step does not make a frame
    // without text wait for it.
    if (scene.labels.empty() || !TextFont())
        return;
    const float pixels = font->BakedPixelHeight();
    for (const TextMesh* label : scene.labels) {
        const TextLayoutCache::Line& line = layouts.Get(label, *font, label->Text(), pixels, frameNumber);
        const float cap = font->CapHeight(pixels);
        if (line.quads.empty() || cap <= 0.0f)
            continue;
        // Turns layout pixels into world units: a label 0.5 high with capitals of 20 pixels gives
        // 0.025 per pixel. The placement below shifts the line by half its width and height in
        // pixels first, then scales it, then moves it to the object.
        const float scale = label->Height() / cap;
        // Centred on the object, in its x-y plane.
        const glm::mat4 placement =
            glm::scale(drawn->LocalToWorld(label->GetTransform()), Vec3(scale)) *
            glm::translate(glm::mat4(1.0f), Vec3(-line.width * 0.5f, -cap * 0.5f, 0.0f));
        const uint32_t first = stream->Size();
        SpriteBuilder::AddText(stream->Vertices(), line.quads, placement, label->Color());
        const Vec3 at = drawn->Position(label->GetTransform());
        transparent.push_back(
            {ShaderKind::Text, nullptr, nullptr, first, stream->Size() - first, glm::mat4(1.0f),
             glm::dot(at - frame.cameraPosition, at - frame.cameraPosition), label->OutlineColor()});
    }
}

// ---------------------------------------------------------------- drawing

ShaderProgram& GlRenderer::Impl::Use(ShaderKind kind) {
    ShaderProgram& p = *programs[size_t(kind)];
    // Comes before the uniforms are set, as OpenGL sets them on the program in use.
    p.Use();
    // A program keeps its uniforms when another is bound, so the values shared by the whole frame
    // are sent once per program and frame. Later calls only bind it.
    if (p.frameSet == frameNumber)
        return p;
    p.frameSet = frameNumber;
    SetMat4(gl, p.Location(Uniform::ViewProj), frame.viewProj);
    SetMat4(gl, p.Location(Uniform::InvViewProj), frame.invViewProj);
    SetVec3(gl, p.Location(Uniform::CameraPos), frame.cameraPosition);
    SetVec3(gl, p.Location(Uniform::CameraForward), frame.cameraForward);
    SetVec3(gl, p.Location(Uniform::LightDir), frame.lightDirection);
    SetVec3(gl, p.Location(Uniform::LightColor), frame.lightColor);
    SetVec3(gl, p.Location(Uniform::Ambient), frame.ambient);
    SetVec3(gl, p.Location(Uniform::SkyTop), frame.skyTop);
    SetVec3(gl, p.Location(Uniform::SkyHorizon), frame.skyHorizon);
    gl.Uniform2f(p.Location(Uniform::Fog), frame.fog.x, frame.fog.y);
    gl.Uniform1f(p.Location(Uniform::Time), frame.time);
    // Texture unit 0, where Render binds the atlas.
    gl.Uniform1i(p.Location(Uniform::Atlas), 0);
    return p;
}

void GlRenderer::Impl::ApplyMaterial(const ShaderProgram& p, ShaderKind kind, const Material* m) {
    if (!m)
        return;
    const Vec4 color = m->MainColor();
    // Uniforms also last from one draw to the next. A material that lacks a colour must therefore
    // send a fallback, or the previous material's colour would show on it.
    switch (kind) {
        case ShaderKind::Danger:
            SetVec4(gl, p.Location(Uniform::Color),
                    m->HasColor(kColor) ? color : Vec4(0.86f, 0.12f, 0.05f, 1.0f));
            SetVec4(gl, p.Location(Uniform::StripeColor),
                    m->HasColor(kStripeColor) ? m->GetColor(kStripeColor) : Vec4(1.0f, 0.56f, 0.08f, 1.0f));
            return;
        case ShaderKind::Liquid:
            SetVec4(gl, p.Location(Uniform::Color), color);
            // Without a top colour, the main one is moved 35% towards white at the same alpha: a
            // channel of 0.2 becomes 0.13 + 0.35 = 0.48.
            SetVec4(gl, p.Location(Uniform::TopColor),
                    m->HasColor(kTopColor) ? m->GetColor(kTopColor)
                                           : Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.35f), color.a));
            SetVec4(gl, p.Location(Uniform::FillAmount), m->GetVector(kFillAmount));
            gl.Uniform1f(p.Location(Uniform::WobbleX), m->GetFloat(kWobbleX));
            gl.Uniform1f(p.Location(Uniform::WobbleZ), m->GetFloat(kWobbleZ));
            return;
        default:
            SetVec4(gl, p.Location(Uniform::Color), color);
            gl.Uniform1f(p.Location(Uniform::Gloss), m->GetFloat(kGloss));
            return;
    }
}

// Takes stream vertices as well as indices, three to a triangle. Glass is counted twice, once for
// each side drawn.
void GlRenderer::Impl::CountDraw(uint32_t indexCount) {
    ++stats.drawCalls;
    stats.triangles += int(indexCount / 3);
}

void GlRenderer::Impl::Draw(const DrawItem& item) {
    if (item.count == 0)
        return;
    const ShaderProgram& p = Use(item.shader);
    ApplyMaterial(p, item.shader, item.material);
    if (item.shader == ShaderKind::Text)
        SetVec4(gl, p.Location(Uniform::OutlineColor), item.outlineColor);
    // Stream vertices were placed in the world when they were built, so no model matrix is sent
    // for them.
    if (!item.mesh) {
        stream->Draw(item.first, item.count);
        CountDraw(item.count);
        return;
    }
    SetMat4(gl, p.Location(Uniform::Model), item.model);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: where
    // x is stretched by 2, the normal's x is halved.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    gl.UniformMatrix3fv(p.Location(Uniform::NormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    SetVec3(gl, p.Location(Uniform::ObjectPos), Vec3(item.model[3]));
    // Cuts the range to what the GPU mesh holds. With 30 indices, a first of 24 and a count of 12
    // leave 6. The inner min stops the unsigned subtraction from wrapping: a first of 40 leaves 0.
    const uint32_t count =
        std::min(item.count, item.mesh->IndexCount() - std::min(item.first, item.mesh->IndexCount()));
    // This only changes which side is culled; culling itself is switched on for glass in
    // DrawQueues.
    if (item.shader == ShaderKind::Glass) {
        // The far side first, so that the near side blends over it.
        gl.CullFace(GL_FRONT);
        item.mesh->Draw(item.first, count);
        CountDraw(count);
        gl.CullFace(GL_BACK);
    }
    item.mesh->Draw(item.first, count);
    CountDraw(count);
}

void GlRenderer::Impl::DrawSky() {
    SkyGrid::RowsToDraw(frame.invViewProj, frame.cameraPosition, frame.lightDirection, skyRows);
    // With no rows to draw, the cleared colour is the whole sky.
    if (skyRows.empty())
        return;
    Use(ShaderKind::Sky);
    gl.BindVertexArray(emptyVao);
    for (const SkyGrid::Range& rows : skyRows) {
        gl.DrawArrays(GL_TRIANGLES, rows.firstVertex, rows.vertexCount);
        CountDraw(uint32_t(rows.vertexCount));
    }
}

void GlRenderer::Impl::DrawQueues() {
    // The sky first, with no depth test, where it is more than the horizon colour of the clear.
    gl.Disable(GL_BLEND);
    // With the depth test off OpenGL writes no depth either, so the sky leaves the cleared depth
    // for the geometry that follows.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    DrawSky();
    // Hands the clear and the sky to the driver now: a software rasteriser colours them on its
    // threads while this one transforms the geometry that follows.
    gl.Flush();

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    for (const DrawItem& item : opaque)
        Draw(item);

    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage stays right: 0.5 drawn over an
    // opaque 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the blobs towards the camera in depth, so that the surface beneath does
    // not hide them.
    gl.PolygonOffset(-1.0f, -2.0f);
    gl.Disable(GL_CULL_FACE);
    Draw(shadows);
    gl.Disable(GL_POLYGON_OFFSET_FILL);

    // The liquid writes depth: the glass around it is drawn later, over it.
    gl.DepthMask(GL_TRUE);
    for (const DrawItem& item : liquids)
        Draw(item);

    // Blended items are tested against depth but do not write it, so none of them cuts out
    // another; the far-to-near order does the layering.
    gl.DepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) {
        // Sprites and other blended meshes show both faces in one draw. Glass needs culling
        // because Draw splits it into its far and near sides.
        if (item.shader == ShaderKind::Glass)
            gl.Enable(GL_CULL_FACE);
        Draw(item);
        gl.Disable(GL_CULL_FACE);
    }

    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

// The UI over everything, in the order its draw list gives.
void GlRenderer::Impl::DrawUi(int width, int height) {
    if (uiList.Vertices().empty())
        return;
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    // The pass returns its number of draw calls; the triangles are counted here from the vertices.
    // The atlas is 0 when no font has been loaded.
    stats.drawCalls +=
        uiPass->Draw(uiList, *programs[size_t(ShaderKind::Ui)], atlas, width, height, frameNumber);
    stats.triangles += int(uiList.Vertices().size() / 3);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
}

void GlRenderer::Impl::Render(World& world, int width, int height) {
    // Keeps the aspect ratio and the viewport valid when the window reports a size of zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SetupFrame(world, width, height);
    gl.Viewport(0, 0, width, height);
    // A clear obeys the depth mask: with writes off, the depth buffer would keep its old values.
    gl.DepthMask(GL_TRUE);
    // The sky's flat part: a clear costs a software rasteriser a fraction of a shaded pass.
    gl.ClearColor(frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    GatherMeshes();
    // Shadows, sprites and labels all append to this stream, and their items hold offsets into it.
    // It is therefore emptied once before them and uploaded once after them, ahead of the first
    // draw.
    stream->Clear();
    GatherShadows();
    GatherSprites(world);
    GatherLabels();
    UiSystem& ui = world.Service<UiSystem>();
    ui.SetScreenSize(Vec2(float(width), float(height)));
    // Without canvases the UI gets no font, which spares the wait for it here too.
    ui.BuildDrawList(uiList, ui.HasCanvases() ? TextFont() : nullptr);
    stream->Upload();
    // Bound after the gathering, as TextFont may only just have made the atlas there.
    if (atlas) {
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, atlas);
    }

    SortNearFirst(opaque);
    SortFarFirst(liquids);
    SortFarFirst(transparent);
    DrawQueues();
    DrawUi(width, height);
    // An index buffer bound later would otherwise be recorded in the last vertex array used.
    gl.BindVertexArray(0);

    // Runs after the drawing, because the queues point at cached GPU meshes until then. The first
    // time is at frame 120, so the subtraction below gives 0 at the least and cannot wrap.
    if (frameNumber % kKeepUnusedFrames == 0) {
        meshes->Sweep(frameNumber, kKeepUnusedFrames);
        layouts.DropUnusedSince(frameNumber - kKeepUnusedFrames);
    }
}

// ---------------------------------------------------------------- public

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs the whole type to delete it.
GlRenderer::~GlRenderer() = default;

// Needs a current OpenGL context. On failure it returns null with the reason in error, and the
// half-built renderer is destroyed on the way out.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->_impl->Build(error))
        return nullptr;
    return renderer;
}

void GlRenderer::Render(World& world, int width, int height) {
    _impl->Render(world, width, height);
}

// Refers to the live counters, which the next Render resets; copy them to keep them.
const RenderStats& GlRenderer::LastStats() const {
    return _impl->stats;
}

// Returns RGBA bytes with the top row first. OpenGL gives the bottom row first, so the rows are
// copied in reverse: at a height of 3, row 0 of the result is row 2 of what was read. Call it
// before the window's buffers are swapped, since the back buffer's contents are undefined after
// that.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    // Negative sizes become 0 before the cast to size_t would make them huge, and an empty picture
    // returns early without touching OpenGL.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height));
    if (bottomUp.empty())
        return bottomUp;
    const GlApi& gl = _impl->gl;
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(size_t(height - 1 - y) * row), row,
                    topDown.begin() + std::ptrdiff_t(size_t(y) * row));
    return topDown;
}

}  // namespace engine
