/*
 * Paints the shop's icons on the CPU and packs them into one sprite atlas. Paint pairs the
 * database's skin and trail entries with the bottle's objects by their position in the lists;
 * PlaceItems has each object painted by PaintSkin or PaintTrail and stores the bytes under the
 * name its icon key gives. Both painters draw into an enlarged IconRaster and shrink the result.
 * The lock, play and coin glyphs have no object behind them: they are computed from signed
 * distances through PaintGlyph. Register does all this and hands the atlas to the UI system.
 */
#include "game/ui/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/controller/BottleController.h"
#include "game/data/SkinDatabase.h"
#include "game/ui/IconRaster.h"

namespace Upright {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Icons are drawn this many times larger and shrunk, which smooths their edges.
constexpr int kSupersample = 2;
// The atlas has to hold the icons of all skins and trails and the three glyphs; an item that finds
// no room is logged by PlaceItems and left out.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
// The item fills this share of its icon.
constexpr float kFill = 0.86f;
// Seen a little from above, as the shop's camera sees the bottle.
constexpr float kTiltDegrees = -12.0f;

// Holds bare pointers: the mesh lives as long as the keep list that GatherParts fills beside the
// parts, so the two lists must stay together. The material may be null.
struct Part {
    const engine::Mesh* mesh;
    glm::mat4 toView;
    const engine::Material* material;
};

// Scale first, then rotation, then translation, read from right to left; another order would shear
// or displace turned children.
glm::mat4 LocalMatrix(const engine::Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.0f), t.LocalScale());
}

// Every drawn part under the skin, placed in the skin's own space turned towards the viewer.
void GatherParts(const engine::SceneObject& object, const glm::mat4& toView, std::vector<Part>& parts,
                 std::vector<std::shared_ptr<const engine::Mesh>>& keep) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    // A part is drawn with its first material alone. An object without a mesh, renderer or
    // material adds nothing itself, but its children are still visited.
    if (filter && renderer && renderer->MaterialCount() > 0) {
        if (std::shared_ptr<const engine::Mesh> mesh = filter->DescribedMesh()) {
            // The bare pointer is taken before the shared one is moved into keep.
            parts.push_back({mesh.get(), toView, renderer->SharedMaterial(0)});
            keep.push_back(std::move(mesh));
        }
    }
    // Only the children's transforms are applied, never the root's own, so where the skin sits on
    // the bottle does not shift its icon.
    for (const engine::SceneObject* child : object.Children())
        GatherParts(*child, toView * LocalMatrix(child->GetTransform()), parts, keep);
}

// A part without a material counts as solid; PaintSkin draws it white with no gloss.
bool IsGlass(const engine::Material* material) {
    return material && material->Shader() == "Glass";
}

// The box around every part as the viewer sees it.
void Frame(const std::vector<Part>& parts, Vec2& centre, Vec2& size) {
    // The corners start the wrong way round so that the first vertex sets both. If low is still
    // above high afterwards, no mesh had a vertex, and a unit box stands in.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Part& part : parts)
        for (const Vec3& p : part.mesh->positions) {
            const Vec2 view(part.toView * Vec4(p, 1.0f));
            low = glm::min(low, view);
            high = glm::max(high, view);
        }
    if (parts.empty() || low.x > high.x) {
        centre = Vec2(0.0f);
        size = Vec2(1.0f);
        return;
    }
    centre = 0.5f * (low + high);
    // The floor keeps PaintSkin's scale finite for an item without extent.
    size = glm::max(high - low, Vec2(1e-3f));
}

// A glyph from its shape's signed distance in pixels (negative inside), covered with a soft edge.
std::vector<uint8_t> PaintGlyph(int size, const std::function<Vec4(Vec2, float& distance)>& shape) {
    // The shape returns the colour at a pixel centre and sets the distance. A distance of -0.5 or
    // less covers the pixel fully, 0 by half and 0.5 or more not at all.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float distance = 0.0f;
            const Vec4 color = shape(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), distance);
            const float cover = std::clamp(0.5f - distance, 0.0f, 1.0f) * color.a;
            uint8_t* out = &bytes[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            // The colour is written where the cover is 0 too, so that smoothing between
            // neighbouring pixels does not draw black into the edge.
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<uint8_t>(std::lround(std::clamp(color[ch], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(cover * 255.0f));
        }
    return bytes;
}

// Signed distance to a box with round corners: the box is shrunk by the radius, measured, and
// grown again. At the centre of a box with half size (20, 15) and radius 5, q is (-15, -10), and
// the result is 0 - 10 - 5 = -15, the way to the nearest side.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// White, so that the image's colour tints it.
std::vector<uint8_t> PaintLock(int s) {
    // The shapes are laid out on a 64 x 64 grid, y down, and scaled by f: at 128 pixels f is 2.
    const float f = static_cast<float>(s) / 64.0f;
    return PaintGlyph(s, [f](Vec2 p, float& d) {
        const float body = RoundedBox(p, Vec2(32, 42) * f, Vec2(20, 15) * f, 5 * f);
        // The shackle: a ring's upper half above the body, open at the bottom.
        const Vec2 c = Vec2(32, 27) * f;
        // A ring around c with its middle line at 11.5 and 4 to either side, so it runs from 7.5
        // to 15.5.
        const float ring = std::abs(glm::length(p - c) - 11.5f * f) - 4.0f * f;
        // Below the ring's centre the shackle goes on as two straight legs, at the same distance
        // from the middle as the ring.
        const float shackle = p.y <= c.y ? ring : std::abs(std::abs(p.x - c.x) - 11.5f * f) - 4.0f * f;
        const float keyhole = glm::length(p - Vec2(32, 40) * f) - 4.0f * f;
        // The smaller distance joins two shapes, the larger cuts one with another, and a negated
        // one is taken away. The legs are cut off at 30, which is 3 inside the body, whose top is
        // at 42 - 15 = 27, so no gap shows between them.
        d = std::max(std::min(body, std::max(shackle, p.y - 30 * f)), -keyhole);
        return Vec4(1.0f);
    });
}

std::vector<uint8_t> PaintPlay(int s) {
    const float f = static_cast<float>(s) / 64.0f;
    return PaintGlyph(s, [f](Vec2 p, float& d) {
        // A triangle pointing right: the larger of its three edges' distances.
        const Vec2 a = Vec2(18, 12) * f, b = Vec2(52, 32) * f, c = Vec2(18, 52) * f;
        auto edge = [&](Vec2 u, Vec2 v) {
            // Points out of the triangle only while the corners are taken in the order a, b, c;
            // the reverse order would turn the shape inside out.
            const Vec2 n = glm::normalize(Vec2(v.y - u.y, u.x - v.x));
            return glm::dot(p - u, n);
        };
        // Taking off 2 moves the edges outwards by that much: the left one from 18 to 16.
        d = std::max({edge(a, b), edge(b, c), edge(c, a)}) - 2.0f * f;
        return Vec4(1.0f);
    });
}

std::vector<uint8_t> PaintCoin(int s) {
    const float f = static_cast<float>(s) / 64.0f;
    return PaintGlyph(s, [f](Vec2 p, float& d) {
        const float r = glm::length(p - Vec2(32, 32) * f);
        d = r - 28.0f * f;
        if (r > 22.0f * f)
            return Vec4(0.93f, 0.62f, 0.1f, 1.0f);  // the rim
        // Brightest at (25, 24), up and left of the middle, and gone 22 units from there.
        const float shine = std::clamp(1.0f - glm::length(p - Vec2(25, 24) * f) / (22.0f * f), 0.0f, 1.0f);
        return Vec4(glm::mix(Vec3(1.0f, 0.8f, 0.2f), Vec3(1.0f, 0.95f, 0.6f), shine), 1.0f);
    });
}

// The icon's sprite name inside the atlas; none when its key names another atlas.
std::string SpriteName(const engine::AssetReference& icon) {
    // The key has to start with the atlas name and a slash: for an atlas called "a", the key "a/b"
    // gives "b".
    const std::string prefix = std::string(ItemIcons::kAtlasName) + "/";
    return icon.Key().rfind(prefix, 0) == 0 ? icon.Key().substr(prefix.size()) : std::string();
}

// The bytes must hold size x size RGBA pixels, rows from the top. The result is false when the
// atlas did not take the sprite.
bool Place(engine::SpriteAtlas& atlas, const std::string& name, int size, const std::vector<uint8_t>& bytes) {
    return atlas.Add(name, size, size, [&](int x, int y, uint8_t (&rgba)[4]) {
        std::memcpy(rgba, &bytes[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4], 4);
    });
}

void PlaceItems(engine::SpriteAtlas& atlas, const std::vector<SkinData>& datas,
                const std::vector<engine::Handle<engine::SceneObject>>& objects, const char* kind,
                std::vector<uint8_t> (*paint)(const engine::SceneObject&)) {
    // The data list leads: objects beyond its end are ignored, and an entry without an object is
    // logged and skipped while the others go on.
    for (size_t i = 0; i < datas.size(); ++i) {
        const std::string name = SpriteName(datas[i].Icon);
        const engine::SceneObject* object = i < objects.size() ? objects[i].Get() : nullptr;
        if (name.empty() || !object) {
            engine::Log::Warning(std::string("ItemIcons: ") + kind + " " + std::to_string(i) +
                                 (object ? " names an icon outside the atlas '" + std::string(ItemIcons::kAtlasName) + "'"
                                         : " has no object on the bottle") +
                                 "; its cell shows no icon");
            continue;
        }
        if (!Place(atlas, name, ItemIcons::kIconSize, paint(*object)))
            engine::Log::Warning(std::string("ItemIcons: no room for the icon '") + name + "'");
    }
}

}  // namespace

std::vector<uint8_t> ItemIcons::PaintSkin(const engine::SceneObject& skin) {
    const glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), glm::radians(kTiltDegrees), Vec3(1.0f, 0.0f, 0.0f));
    std::vector<Part> parts;
    // Has to outlive the drawing below, as the parts point into the meshes it holds.
    std::vector<std::shared_ptr<const engine::Mesh>> keep;
    GatherParts(skin, tilt, parts, keep);
    Vec2 centre, size;
    Frame(parts, centre, size);
    const int pixels = kIconSize * kSupersample;
    IconRaster raster(pixels, pixels);
    // The longer side of the item fills the share: for one 2 units tall and 1 wide in a picture of
    // 200 pixels, the scale is 0.86 * 200 / 2 = 86, which makes it 172 pixels tall.
    raster.SetView(centre, kFill * static_cast<float>(pixels) / std::max(size.x, size.y));
    // Glass last: it shows what the solid parts behind and inside it look like.
    for (bool glass : {false, true})
        for (const Part& part : parts) {
            if (IsGlass(part.material) != glass)
                continue;
            const Vec4 color = part.material ? part.material->MainColor() : Vec4(1.0f);
            const float gloss = part.material ? part.material->GetFloat("_Gloss") : 0.0f;
            raster.DrawMesh(*part.mesh, part.toView, color,
                            glass ? IconRaster::Surface::Glass : IconRaster::Surface::Solid, gloss);
        }
    return raster.Downsampled(kSupersample);
}

// The ribbon a jump draws: from the bottle (upper right, the trail's start width and colour) back
// along its arc (the end width and colour), with the trail's sparkles scattered along it.
std::vector<uint8_t> ItemIcons::PaintTrail(const engine::SceneObject& trail) {
    const int pixels = kIconSize * kSupersample;
    IconRaster raster(pixels, pixels);
    // The picture spans 2.5 units, 1.25 to each side of the middle, so the disc of radius 1.12
    // leaves a clear margin around it.
    raster.SetView(Vec2(0.0f), static_cast<float>(pixels) / 2.5f);
    // A dusk sky behind it: the lightest trails are white.
    raster.DrawDisc(Vec2(0.0f), 1.12f, Vec4(0.3f, 0.4f, 0.68f, 1.0f));
    const auto* ribbon = trail.GetComponent<engine::TrailRenderer>();
    std::vector<Vec2> arc;
    constexpr int kPoints = 24;
    for (int i = 0; i <= kPoints; ++i) {
        const float s = static_cast<float>(i) / kPoints;
        // Runs from (0.8, 0.62) to (-0.95, -0.68). The power above 1 makes the arc level at the
        // bottle and steeper towards its tail.
        arc.emplace_back(0.8f - 1.75f * s, 0.62f - 1.3f * std::pow(s, 1.7f));
    }
    // Trails are a few tenths of a metre wide; this keeps their widths apart and readable.
    constexpr float kWidthScale = 2.0f;
    // The tail keeps a width of at least 0.04, so a trail that narrows to nothing still shows
    // there. Without a trail renderer the icon has no ribbon.
    if (ribbon)
        raster.DrawRibbon(arc, kWidthScale * ribbon->StartWidth(), std::max(kWidthScale * ribbon->EndWidth(), 0.04f),
                          ribbon->StartColor(), ribbon->EndColor());
    if (const auto* sparkles = trail.GetComponent<engine::ParticleEffect>()) {
        const Vec4 color(Vec3(sparkles->StartColor()), 1.0f);
        // A start size of 0.1 gives a radius of 0.1; the limits keep tiny sparkles visible and
        // large ones from hiding the ribbon.
        const float radius = std::clamp(0.5f * kWidthScale * sparkles->StartSize(), 0.05f, 0.14f);
        // x is the share of the way along the arc, y the offset above or below it.
        constexpr Vec2 kScatter[] = {{0.1f, 0.28f}, {0.25f, -0.3f}, {0.42f, 0.26f}, {0.58f, -0.22f}, {0.74f, 0.2f}};
        for (const Vec2& at : kScatter) {
            // The share is cut down to a point of the arc: 0.74 * 24 = 17.76 takes point 17.
            // Shares from 0 to 1 stay within its 25 points.
            const Vec2 onArc = arc[static_cast<size_t>(at.x * kPoints)];
            raster.DrawDisc(onArc + Vec2(0.0f, at.y), radius * (1.0f - 0.5f * at.x), color);
        }
    }
    return raster.Downsampled(kSupersample);
}

std::shared_ptr<engine::SpriteAtlas> ItemIcons::Paint(const BottleController& bottle, const SkinDatabase& database) {
    auto atlas = std::make_shared<engine::SpriteAtlas>(kAtlasName, kAtlasWidth, kAtlasHeight);
    // The bottle's lists must be in the same order as the database's, or items get each other's
    // pictures.
    PlaceItems(*atlas, database.ListSKinDatas, bottle.ListBody(), "skin", &ItemIcons::PaintSkin);
    PlaceItems(*atlas, database.ListTrailDatas, bottle.ListTrails(), "trail", &ItemIcons::PaintTrail);
    Place(*atlas, "shop/lock", kGlyphSize, PaintLock(kGlyphSize));
    Place(*atlas, "shop/play", kGlyphSize, PaintPlay(kGlyphSize));
    Place(*atlas, "shop/coin", kGlyphSize, PaintCoin(kGlyphSize));
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> ItemIcons::Register(engine::UiSystem& ui, const BottleController& bottle,
                                                         const SkinDatabase& database) {
    std::shared_ptr<engine::SpriteAtlas> atlas = Paint(bottle, database);
    ui.RegisterAtlas(atlas);
    return atlas;
}

}  // namespace Upright
