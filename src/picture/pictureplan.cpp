/*
 * Turns a triangle table and a user's request into a render plan. scaledMaps grows only the maps'
 * translations with the scale, pictureSettings fills in the size, batches, seed and threads the
 * request leaves open, and planPicture joins the two. The other functions turn modes and
 * backgrounds into the words of the option tables and back; a background without a name is written
 * and read as #rrggbb.
 */
#include "picture/pictureplan.h"

#include "platform/random.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <thread>

namespace qm {

std::vector<AffineMap> scaledMaps(std::span<const Point> points, int scale) {
    // (K·d) / (K·W) and d / W round the same real number, so the linear part is exactly the window's;
    // only O, the image of the top-left corner, moves.
    std::vector<AffineMap> maps = triangleMaps(points);
    for (AffineMap& m : maps) {
        m.e *= scale;
        m.f *= scale;
    }
    return maps;
}

PictureSettings pictureSettings(const PictureRequest& request) {
    PictureSettings s;
    // Copies the request's tone fields through the ToneSettings base that both types share.
    static_cast<ToneSettings&>(s) = request;
    s.width = kSurfaceWidth * request.scale;
    s.height = kSurfaceHeight * request.scale;
    // Given batches are used as they are; only the count derived from quality is capped at
    // kMaxBatches.
    if (request.batches)
        s.batches = *request.batches;
    else if (request.quality || request.mode != PictureMode::Dots)
        s.batches = std::min(kMaxBatches,
                             batchesForQuality(request.quality.value_or(kDefaultQuality), s.width, s.height));
    else
        s.batches = kDefaultBatches;
    s.seed = request.seed ? *request.seed : Random::clockSeed();
    // hardware_concurrency may report 0, so at least one thread is used.
    s.threads =
        request.threads > 0 ? request.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    return s;
}

std::string_view modeWord(PictureMode mode) {
    for (const auto& [value, word] : kModeWords)
        if (value == mode) return word;
    return {};
}

std::string backgroundWord(const Background& background) {
    // Backgrounds are matched by kind only, so a Colour background falls through to its hex form.
    for (const auto& [value, word] : kBackgroundWords)
        if (value.kind == background.kind) return std::string(word);
    char hex[8];
    // Only the low 24 bits are printed; the buffer holds '#', six digits and the terminator.
    std::snprintf(hex, sizeof hex, "#%06x", unsigned(background.rgb & 0xFFFFFF));
    return hex;
}

std::optional<Background> backgroundNamed(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [value, word] : kBackgroundWords)
        if (lower == word) return value;
    // Only '#' and exactly six hex digits pass, so "#FF8000" is lowercased and gives 0xff8000.
    if (lower.size() != 7 || lower[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : std::string_view(lower).substr(1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + std::uint32_t(digit);
    }
    return Background{Background::Kind::Colour, rgb};
}

PicturePlan planPicture(std::span<const Point> points, std::span<const double> weights,
                        const PictureRequest& request) {
    return {
        PictureScene{scaledMaps(points, request.scale), std::vector<double>(weights.begin(), weights.end())},
        pictureSettings(request)};
}

} // namespace qm
