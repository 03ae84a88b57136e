/*
 * Bakes a font file into a one-byte-per-pixel glyph atlas at a fixed height and lays out single
 * lines of text from it. Load() checks the file, packs the glyphs into the first of four growing
 * atlas sizes that holds them and converts the metrics to y-up coordinates. Layout() and Measure()
 * decode UTF-8, look each character up with GlyphFor() and scale the baked metrics to the
 * requested height. _glyphs is in pack order, the Latin range and then kSymbols, and GlyphFor()
 * relies on that.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

// The rectangle packer's own header first: the prebuilt library packs with it, so its rectangle
// type is the one the packing calls below fill in.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {
namespace {

constexpr uint32_t kFirstCodePoint = 32;
constexpr int kLatinCount = 224;  // 32..255: printable ASCII and Latin-1
// The symbols the screens write beside their words (the play sign on an advert button, stars,
// ticks and crosses, arrows), in increasing order; their glyphs follow the Latin ones.
constexpr std::array<int, 13> kSymbols = {0x2022, 0x2026, 0x2190, 0x2192, 0x25B6, 0x25C0, 0x2605,
                                          0x2606, 0x2699, 0x266A, 0x2713, 0x2715, 0x2764};
// 224 + 13 = 237 glyphs. A symbol added to kSymbols must go in at its sorted place, since
// GlyphFor() finds it by binary search and uses its position as the glyph index.
constexpr int kCodePointCount = kLatinCount + int(kSymbols.size());
constexpr int kPadding =
    4;  // room around each glyph for filtering and outlines, which must not reach a neighbour
constexpr uintmax_t kMaxFontBytes = 64u << 20;
constexpr const char* kDefaultFontFile = "DejaVuSans-Bold.ttf";
constexpr float kDefaultBakedHeight = 64.0f;

bool ReadFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
    std::error_code code;
    const uintmax_t size = std::filesystem::file_size(file, code);
    if (code) {
        error = "font '" + file.string() + "' cannot be read: " + code.message();
        return false;
    }
    // Tested before anything is read, so an oversized file costs no memory; exactly 64 MB still
    // passes.
    if (size > kMaxFontBytes) {
        error = "font '" + file.string() + "' is larger than 64 MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit, which is the case caught here.
    if (!in && !in.eof()) {
        error = "font '" + file.string() + "' cannot be read";
        return false;
    }
    return true;
}

// Decodes one UTF-8 sequence at text[i] and moves i past it; malformed bytes give U+FFFD.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // The number of continuation bytes to follow; -1 marks a stray continuation byte (0x80..0xBF)
    // standing where a lead should be.
    int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0 || lead >= 0xF8)
        return 0xFFFD;
    // The mask keeps the lead's payload bits, fewer for longer sequences. For 0xC3 0xA9: 0xC3 &
    // 0x1F = 3, then 3 << 6 | 0x29 = 233, the letter é.
    uint32_t value = lead & (0x3F >> length);
    for (int k = 0; k < length; ++k) {
        // The offending byte is not consumed, so the next call starts on it: a cut-off sequence
        // followed by 'A' gives U+FFFD and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value;
}

// Places every glyph in the atlas and, only when all of them fit, renders them: a size that is too
// small costs the placing, not the rendering.
bool PackAndRender(stbtt_pack_context& context, const stbtt_fontinfo& info, float pixelHeight,
                   std::vector<stbtt_packedchar>& packed) {
    stbtt_pack_range ranges[2]{};
    ranges[0].font_size = pixelHeight;
    ranges[0].first_unicode_codepoint_in_range = int(kFirstCodePoint);
    ranges[0].num_chars = kLatinCount;
    ranges[0].chardata_for_range = packed.data();
    // The library takes a non-const pointer, hence the copy; it must live until the render call
    // below has returned.
    std::array<int, kSymbols.size()> symbols = kSymbols;
    ranges[1].font_size = pixelHeight;
    ranges[1].array_of_unicode_codepoints = symbols.data();
    ranges[1].num_chars = int(symbols.size());
    ranges[1].chardata_for_range = packed.data() + kLatinCount;
    std::vector<stbrp_rect> rects(static_cast<size_t>(kCodePointCount));
    const int count = stbtt_PackFontRangesGatherRects(&context, &info, ranges, 2, rects.data());
    stbtt_PackFontRangesPackRects(&context, rects.data(), count);
    for (int i = 0; i < count; ++i)
        if (!rects[size_t(i)].was_packed)
            return false;
    return stbtt_PackFontRangesRenderIntoRects(&context, &info, ranges, 2, rects.data()) != 0;
}

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts",
                                               "/usr/local/share/fonts"};
    // A variable that is set but empty counts as unset.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    return folders;
}

std::filesystem::path FindFontFile(const std::string& name) {
    std::error_code code;
    for (const auto& folder : FontFolders()) {
        if (std::filesystem::is_regular_file(folder / name, code))
            return folder / name;
        auto options = std::filesystem::directory_options::skip_permission_denied;
        // A folder that is absent or cannot be walked sets code, which ends its own walk only; the
        // next folder is still searched.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, options, code);
             !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code))
            if (it->path().filename() == name && it->is_regular_file(code))
                return it->path();
        code.clear();
    }
    return {};
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float bakedPixelHeight,
                                 std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(file, bytes, error))
        return nullptr;
    const std::string name = "font '" + file.string() + "'";
    // Written as a negated range so that NaN is refused too.
    if (!(bakedPixelHeight >= 4.0f && bakedPixelHeight <= 256.0f)) {
        error = name + ": a baked height must lie in 4..256 pixels";
        return nullptr;
    }
    // A file too short to hold a font header gets offset -1 without being parsed. After
    // stbtt_InitFont, info points into bytes, so bytes must stay alive and unmoved until the last
    // stbtt call that uses info.
    const int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        error = name + " is not a TrueType font";
        return nullptr;
    }

    auto font = std::make_shared<Font>();
    std::vector<stbtt_packedchar> packed(kCodePointCount);
    bool fits = false;
    for (auto [w, h] : {std::pair{512, 512}, {1024, 512}, {1024, 1024}, {2048, 2048}}) {
        // Each attempt starts over with a cleared atlas of its own size; placements from a smaller
        // one are of no use.
        font->_atlas.assign(static_cast<size_t>(w) * h, 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, font->_atlas.data(), w, h, 0, kPadding, nullptr))
            break;
        fits = PackAndRender(context, info, bakedPixelHeight, packed);
        stbtt_PackEnd(&context);
        font->_atlasWidth = w;
        font->_atlasHeight = h;
        if (fits)
            break;
    }
    if (!fits) {
        error = name + ": the glyphs do not fit an atlas";
        return nullptr;
    }

    const float w = static_cast<float>(font->_atlasWidth), h = static_cast<float>(font->_atlasHeight);
    // The library's y grows downward from the baseline, the quads' y upward, so signs flip and top
    // and bottom swap: yoff -40 and yoff2 10 become a box from -10 to 40. The UVs swap to match:
    // the lower corner takes y1, the glyph's bottom row in the atlas.
    for (const stbtt_packedchar& c : packed)
        font->_glyphs.push_back(Glyph{Vec2(c.xoff, -c.yoff2), Vec2(c.xoff2, -c.yoff),
                                      Vec2(c.x0 / w, c.y1 / h), Vec2(c.x1 / w, c.y0 / h), c.xadvance});
    font->_bakedHeight = bakedPixelHeight;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    // The top of 'H' above the baseline, in baked pixels; a font without a box for it gets 70% of
    // the baked height.
    font->_capHeight =
        stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) ? y1 * scale : bakedPixelHeight * 0.7f;
    return font;
}

std::shared_ptr<Font> Font::Default(std::string& error) {
    struct Loaded {
        std::shared_ptr<Font> font;
        std::string error;
    };
    // Searched and baked once per process; a missing font is not searched for again.
    static const Loaded loaded = [] {
        Loaded result;
        const std::filesystem::path file = FindFontFile(kDefaultFontFile);
        if (file.empty())
            result.error = std::string(kDefaultFontFile) +
                           " was not found in the system's font folders (install fonts-dejavu-core)";
        else
            result.font = Load(file, kDefaultBakedHeight, result.error);
        return result;
    }();
    // The failure is remembered, so each caller gets the message; on success the caller's string
    // is left untouched.
    if (!loaded.font)
        error = loaded.error;
    return loaded.font;
}

const Font::Glyph& Font::GlyphFor(uint32_t codePoint) const {
    if (codePoint >= kFirstCodePoint && codePoint < kFirstCodePoint + kLatinCount)
        return _glyphs[codePoint - kFirstCodePoint];
    // Symbols follow the 224 Latin glyphs: 0x2605 is at position 6 in kSymbols, so its glyph is
    // 230.
    const auto symbol = std::lower_bound(kSymbols.begin(), kSymbols.end(), int(codePoint));
    if (symbol != kSymbols.end() && *symbol == int(codePoint))
        return _glyphs[size_t(kLatinCount + (symbol - kSymbols.begin()))];
    // Anything not baked, U+FFFD from malformed text included, is drawn as '?'. The callers have
    // already made sure that _glyphs is not empty.
    return _glyphs['?' - kFirstCodePoint];
}

std::vector<Font::Quad> Font::Layout(const std::string& utf8, float pixelHeight) const {
    std::vector<Quad> quads;
    if (_glyphs.empty() || _bakedHeight <= 0.0f)
        return quads;
    // Baked at 64 and asked for 32, every offset and advance is halved; the UVs stay as they are.
    const float scale = pixelHeight / _bakedHeight;
    float pen = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph& glyph = GlyphFor(NextCodePoint(utf8, i));
        // A glyph with an empty box, as a space usually has, adds no quad but still moves the pen.
        if (glyph.max.x > glyph.min.x && glyph.max.y > glyph.min.y)
            quads.push_back(Quad{Vec2(pen, 0.0f) + glyph.min * scale, Vec2(pen, 0.0f) + glyph.max * scale,
                                 glyph.uvMin, glyph.uvMax});
        pen += glyph.advance * scale;
    }
    return quads;
}

float Font::Measure(const std::string& utf8, float pixelHeight) const {
    if (_glyphs.empty() || _bakedHeight <= 0.0f)
        return 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < utf8.size();)
        width += GlyphFor(NextCodePoint(utf8, i)).advance;
    // Adds the same advances as Layout()'s pen, so the result is where the next character would
    // start, not the edge of the last one's ink.
    return width * pixelHeight / _bakedHeight;
}

float Font::CapHeight(float pixelHeight) const {
    // A font that was never loaded has a baked height of zero or less here and reports 0 instead
    // of dividing by it.
    return _bakedHeight > 0.0f ? _capHeight * pixelHeight / _bakedHeight : 0.0f;
}

}  // namespace engine
