// Writing flame files from the flame model, and the flame of a sketch of triangles.
#include "formats/flam3.h"

#include "formats/flam3attributes.h"
#include "formats/numbers.h"

#include <cmath>

namespace qm {
namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c; // not allowed in XML 1.0
        }
    }
    return out;
}

std::string numbersText(std::initializer_list<double> values) {
    std::string out;
    for (const double v : values) {
        if (!out.empty()) out += ' ';
        out += shortestNumber(v);
    }
    return out;
}

void attribute(std::string& out, std::string_view name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void attribute(std::string& out, std::string_view name, double value) {
    attribute(out, name, shortestNumber(value));
}

// coefs="a d b e c f"
std::string affineText(const flame::Affine& m) {
    return numbersText({m.a, m.d, m.b, m.e, m.c, m.f});
}

// A text parameter as JWildfire writes it: two upper-case hexadecimal digits a byte.
std::string hexOfBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        digits += kDigits[byte >> 4];
        digits += kDigits[byte & 15];
    }
    return digits;
}

// The variations of an xform, and their parameters. A pre or post term's name and parameters take its
// stage's prefix ("pre_julian", "pre_julian_power"). A variation used a second time in the same stage of
// an xform takes JWildfire's name for it ("julian#1#", "julian#1#_power"), which flam3 itself does not
// read.
void variationAttributes(std::string& out, const flame::Xform& x) {
    constexpr std::size_t kStages = 3;
    std::vector<std::size_t> uses(flame::variationTable().size() * kStages, 0);
    for (const flame::VariationTerm& term : x.variations) {
        const flame::VariationInfo& info = flame::variationInfo(term.id);
        const std::string_view prefix = flame::stagePrefix(term.stage);
        const std::size_t use = uses[std::size_t(term.id) * kStages + std::size_t(term.stage)]++;
        const std::string name =
            use == 0 ? flame::termName(term) : flame::termName(term) + "#" + std::to_string(use) + "#";
        attribute(out, name, term.weight);
        // A parameter's name follows its term's: "pre_julian_power", "julian#1#_power".
        const auto paramName = [&](std::string_view param) {
            if (use > 0 && param.starts_with(info.name))
                return name + std::string(param.substr(info.name.size()));
            return std::string(prefix) + std::string(param);
        };
        for (std::size_t p = 0; p < info.params.size(); ++p)
            attribute(out, paramName(info.params[p].name), term.params[p]);
        for (std::size_t p = 0; p < info.textParams.size() && p < term.texts.size(); ++p)
            attribute(out, paramName(info.textParams[p].name), hexOfBytes(term.texts[p]));
    }
}

void xformElement(std::string& out, const flame::Xform& x, bool isFinal, std::size_t xforms) {
    out += isFinal ? "    <finalxform" : "    <xform";
    if (!isFinal) attribute(out, "weight", x.weight);
    attribute(out, "color", x.color);
    attribute(out, "color_speed", x.colorSpeed);
    if (x.opacity != 1) attribute(out, "opacity", x.opacity);
    attribute(out, "coefs", affineText(x.pre));
    if (x.post) attribute(out, "post", affineText(*x.post));
    if (!isFinal && std::any_of(x.xaos.begin(), x.xaos.end(), [](double w) { return w != 1; })) {
        std::string row;
        for (std::size_t j = 0; j < xforms; ++j) {
            if (!row.empty()) row += ' ';
            row += shortestNumber(j < x.xaos.size() ? x.xaos[j] : 1);
        }
        attribute(out, "chaos", row);
    }
    variationAttributes(out, x);
    out += "/>\n";
}

// The palette as <color> elements of numbers 0 to 255, which flam3 reads exactly (rgb / 255).
void paletteElements(std::string& out, const std::array<flame::Rgb, 256>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const flame::Rgb& c = palette[i];
        out += "    <color index=\"" + std::to_string(i) + "\" rgb=\"" +
               numbersText({c.r * 255, c.g * 255, c.b * 255}) + "\"/>\n";
    }
}

void flameElement(std::string& out, const flame::Flame& f) {
    const flame::Camera& c = f.camera;
    const flame::Look& k = f.look;
    out += "  <flame";
    attribute(out, "name", escaped(f.name));
    attribute(out, "version", std::string("Quillmere"));
    attribute(out, "size", std::to_string(c.width) + " " + std::to_string(c.height));
    attribute(out, "center", numbersText({c.centerX, c.centerY}));
    attribute(out, "scale", c.scale);
    attribute(out, "zoom", c.zoom);
    attribute(out, "rotate", c.rotate);
    attribute(out, "quality", k.quality);
    attribute(out, "supersample", k.supersample);
    attribute(out, "filter", k.filter);
    attribute(out, "filter_shape", std::string(kFilterShapeNames[std::size_t(k.filterShape)]));
    attribute(out, "estimator_radius", k.estimatorRadius);
    attribute(out, "estimator_minimum", k.estimatorMinimum);
    attribute(out, "estimator_curve", k.estimatorCurve);
    attribute(out, "gamma", k.gamma);
    attribute(out, "gamma_threshold", k.gammaThreshold);
    attribute(out, "brightness", k.brightness);
    attribute(out, "contrast", k.contrast);
    attribute(out, "vibrancy", k.vibrancy);
    attribute(out, "highlight_power", k.highlightPower);
    attribute(out, "background", numbersText({k.background.r, k.background.g, k.background.b}));
    attribute(out, "palette_mode",
              std::string(k.paletteMode == flame::PaletteMode::Linear ? "linear" : "step"));
    // The palette written is the one drawn, any hue turn of a standard palette already in it: flam3
    // turns only standard palettes, so hue stays for the record.
    attribute(out, "hue", k.hue);
    out += ">\n";
    for (const flame::Xform& x : f.xforms)
        xformElement(out, x, false, f.xforms.size());
    if (f.finalXform) xformElement(out, *f.finalXform, true, f.xforms.size());
    paletteElements(out, f.palette);
    out += "  </flame>\n";
}

// 256 colours around the hue circle, red to violet.
std::array<flame::Rgb, 256> hueCircle() {
    std::array<flame::Rgb, 256> p;
    for (int i = 0; i < 256; ++i) {
        const double h = i / 256.0 * 5; // sextants 0..5
        const int sextant = int(h);
        const double rise = double(std::lround((h - sextant) * 255)), fall = 255 - rise;
        const double rgb[6][3] = {{255, rise, 0}, {fall, 255, 0}, {0, 255, rise},
                                  {0, fall, 255}, {rise, 0, 255}, {255, 0, fall}};
        const double* c = rgb[sextant];
        p[std::size_t(i)] = {c[0] / 255, c[1] / 255, c[2] / 255};
    }
    return p;
}

} // namespace

std::string formatFlam3(const std::vector<Flam3Flame>& flames) {
    std::string text = "<flames>\n";
    for (const Flam3Flame& f : flames)
        if (!f.refusal) flameElement(text, f.flame);
    return text + "</flames>\n";
}

Flam3Flame flam3FlameOfTriangles(std::string name, const std::vector<Point>& points, int width, int height,
                                 int scale) {
    // Flame units u = (s − o) / L with o the surface's centre and L half its height. The picture is the
    // scaled surface, whose pixel i covers [i − ½, i + ½) in scale·s, so P = scale·s + ½ =
    // scale·L·u + (scale·width, scale·height) / 2 + ½: ppu = scale·L and center = −½ / ppu.
    Flam3Flame out;
    flame::Flame& f = out.flame;
    f.name = std::move(name);
    const double ox = width / 2.0, oy = height / 2.0, unit = height / 2.0;
    flame::Camera& c = f.camera;
    c.width = width * scale, c.height = height * scale;
    c.scale = scale * unit;
    c.centerX = c.centerY = -0.5 / c.scale;
    // Density estimation off and a narrow filter: points stay as sharp as Quillmere draws them.
    f.look.estimatorRadius = 0;
    f.palette = hueCircle();
    const std::vector<AffineMap> maps = triangleMaps(points, width, height);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        AffineMap m = maps[i];
        double tx = ox, ty = oy;
        m.apply(tx, ty);
        flame::Xform x;
        x.pre = {m.a, m.b, (tx - ox) / unit, m.c, m.d, (ty - oy) / unit};
        x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
        x.color = maps.size() > 1 ? double(i) / double(maps.size() - 1) : 0;
        f.xforms.push_back(std::move(x));
        out.xformLines.push_back(0);
    }
    return out;
}

} // namespace qm
