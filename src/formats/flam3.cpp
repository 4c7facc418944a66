#include "formats/flam3.h"

#include "formats/numbers.h"
#include "formats/xmlreader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

Error errorAt(int line, const std::string& message) {
    return Error::content("line " + std::to_string(line) + ": " + message + ".");
}

// The blank-separated numbers of an attribute's value, or nothing when a word is not a number.
std::optional<std::vector<double>> numbersIn(std::string_view value) {
    std::vector<double> numbers;
    while (true) {
        const std::size_t start = value.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return numbers;
        value.remove_prefix(start);
        const std::size_t end = std::min(value.find_first_of(" \t\r\n"), value.size());
        const auto number = parseNumber(value.substr(0, end));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        value.remove_prefix(end);
    }
}

// Reads the elements of one flame and notes the first thing that keeps it from being drawn.
class FlameReader {
  public:
    FlameReader(const XmlReader& xml, std::size_t index) : xml_(xml) {
        flame_.line = xml.line();
        const std::string* name = xml.attribute("name");
        flame_.name = name && !name->empty() ? *name : "flame " + std::to_string(index + 1);
        readCamera();
    }

    // An element directly inside the flame.
    void child() {
        const std::string& name = xml_.name();
        if (name == "xform")
            readXform();
        else if (name == "finalxform")
            refuse(xml_.line(), "a final xform (<finalxform>)");
        else if (name == "symmetry")
            refuse(xml_.line(), "symmetry (<symmetry>)");
        // Palettes, colours and editing history do not change the shape.
    }

    Flam3Flame take() { return std::move(flame_); }

  private:
    void refuse(int line, const std::string& what) {
        if (flame_.refusal) return;
        flame_.refusal =
            errorAt(line, "the flame \"" + flame_.name + "\" uses " + what +
                              "; Quillmere draws flames whose xforms use the linear variation alone");
    }
    void bad(int line, const std::string& what) {
        if (!flame_.refusal) flame_.refusal = errorAt(line, what);
    }

    // The numbers of attribute `name`, when it is present and holds exactly `count` of them.
    std::optional<std::vector<double>> numbers(const XmlAttribute& a, std::size_t count) {
        auto n = numbersIn(a.value);
        if (n && n->size() == count) return n;
        bad(xml_.line(),
            "\"" + a.name + "\" must hold " + std::to_string(count) + (count == 1 ? " number" : " numbers"));
        return std::nullopt;
    }

    void readCamera() {
        Flam3Camera& c = flame_.camera;
        for (const XmlAttribute& a : xml_.attributes()) {
            if (a.name == "size") {
                const auto n = numbers(a, 2);
                if (!n) continue;
                const auto whole = [](double v) { return v >= 1 && v <= 1e6 && v == std::floor(v); };
                if (!whole((*n)[0]) || !whole((*n)[1])) {
                    bad(xml_.line(), "the size must be two whole numbers of pixels from 1 to 1000000");
                    continue;
                }
                c.width = int((*n)[0]), c.height = int((*n)[1]);
            } else if (a.name == "center") {
                if (const auto n = numbers(a, 2)) c.centerX = (*n)[0], c.centerY = (*n)[1];
            } else if (a.name == "scale") {
                if (const auto n = numbers(a, 1)) c.scale = (*n)[0];
            } else if (a.name == "zoom") {
                if (const auto n = numbers(a, 1)) c.zoom = (*n)[0];
            } else if (a.name == "rotate") {
                if (const auto n = numbers(a, 1)) c.rotate = (*n)[0];
            }
        }
    }

    void readXform() {
        Flam3Xform x;
        x.line = xml_.line();
        bool linear = false;
        for (const XmlAttribute& a : xml_.attributes()) {
            const std::string& n = a.name;
            if (n == "coefs") {
                if (const auto c = numbers(a, 6))
                    x.map = {(*c)[0], (*c)[2], (*c)[4], (*c)[1], (*c)[3], (*c)[5]};
            } else if (n == "linear") {
                if (const auto w = numbers(a, 1)) x.linear = (*w)[0], linear = true;
            } else if (n == "weight") {
                if (const auto w = numbers(a, 1)) x.weight = (*w)[0];
            } else if (n == "color") {
                // flam3 reads a second number, the old colour of 3D flames, and ignores it.
                const auto c = numbersIn(a.value);
                if (c && (c->size() == 1 || c->size() == 2))
                    x.color = (*c)[0];
                else
                    bad(x.line, "\"color\" must hold a number");
            } else if (n == "post") {
                const auto p = numbersIn(a.value);
                if (!p || *p != std::vector<double>{1, 0, 0, 1, 0, 0})
                    refuse(x.line, "a post transform (\"post\")");
            } else if (n == "chaos") {
                const auto c = numbersIn(a.value);
                if (!c || std::any_of(c->begin(), c->end(), [](double v) { return v != 1; }))
                    refuse(x.line, "a chaos matrix (\"chaos\")");
            } else if (n == "var" || n == "var1") {
                refuse(x.line, "variations given by number (\"" + n + "\")");
            } else if (!ignored(n) && numbersIn(a.value) != std::vector<double>{0}) {
                // A variation of weight 0 adds nothing.
                refuse(x.line, "the variation \"" + n + "\"");
            }
        }
        if (!linear) refuse(x.line, "an xform without the linear variation");
        flame_.xforms.push_back(x);
    }

    // Attributes of an xform that do not change where its points go.
    static bool ignored(const std::string& name) {
        static const char* const kNames[] = {"color_speed",    "symmetry",  "opacity",  "animate",
                                             "name",           "var_color", "plotmode", "motion_frequency",
                                             "motion_function"};
        return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* k) { return name == k; });
    }

    const XmlReader& xml_;
    Flam3Flame flame_;
};

} // namespace

Result<std::vector<Flam3Flame>> parseFlam3(std::string_view text) {
    XmlReader xml(text);
    std::vector<Flam3Flame> flames;
    std::optional<FlameReader> flame;
    int flameDepth = 0; // of the open <flame>, whose children are read
    while (true) {
        auto event = xml.next();
        if (!event.ok()) return event.error();
        if (event.value() == XmlReader::Event::EndOfDocument) break;
        if (event.value() == XmlReader::Event::StartElement) {
            if (!flame && xml.name() == "flame") {
                flame.emplace(xml, flames.size());
                flameDepth = xml.depth();
            } else if (flame && xml.depth() == flameDepth + 1) {
                flame->child();
            }
        } else if (flame && xml.depth() < flameDepth) {
            flames.push_back(flame->take());
            flame.reset();
        }
    }
    if (flames.empty()) return Error::content("no <flame> in the file.");
    return flames;
}

namespace {

// Surface coordinates s = A·p + t of a flame's point p.
struct Placement {
    double a, b, c, d, tx, ty;
    std::pair<double, double> toSurface(double x, double y) const {
        return {a * x + b * y + tx, c * x + d * y + ty};
    }
    std::pair<double, double> fromSurface(double sx, double sy) const {
        const double det = a * d - b * c, x = sx - tx, y = sy - ty;
        return {(d * x - b * y) / det, (a * y - c * x) / det};
    }
};

// The picture's pixel rectangle [0, width] × [0, height] scaled by k to fit the surface, centred. The
// surface's pixel i covers [i − ½, i + ½), the picture's [i, i + 1).
Placement placementOf(const Flam3Camera& camera, int width, int height) {
    const double ppu = camera.scale * std::exp2(camera.zoom);
    const double k = std::min(double(width) / camera.width, double(height) / camera.height);
    const double theta = camera.rotate * std::numbers::pi / 180;
    const double cs = k * ppu * std::cos(theta), sn = k * ppu * std::sin(theta);
    Placement p{cs, -sn, sn, cs, 0, 0};
    p.tx = width / 2.0 - 0.5 - (p.a * camera.centerX + p.b * camera.centerY);
    p.ty = height / 2.0 - 0.5 - (p.c * camera.centerX + p.d * camera.centerY);
    return p;
}

} // namespace

Result<std::vector<Point>> flam3ToTriangles(const Flam3Flame& flame, int width, int height) {
    if (flame.refusal) return *flame.refusal;
    if (flame.xforms.empty()) return errorAt(flame.line, "the flame \"" + flame.name + "\" has no xforms");
    if (flame.xforms.size() > std::size_t(kMaxTriangles))
        return errorAt(flame.line, "the flame \"" + flame.name + "\" has more than " +
                                       std::to_string(kMaxTriangles) + " xforms");
    const double ppu = flame.camera.scale * std::exp2(flame.camera.zoom);
    if (!(ppu > 0 && std::isfinite(ppu) && std::isfinite(flame.camera.rotate)))
        return errorAt(flame.line,
                       "the flame \"" + flame.name + "\" has no usable camera: its scale must be above zero");
    const Placement place = placementOf(flame.camera, width, height);
    std::vector<Point> points;
    points.reserve(flame.xforms.size() * 3);
    for (const Flam3Xform& x : flame.xforms) {
        const std::pair<double, double> corners[3] = {{width, 0}, {0, 0}, {0, height}}; // X, O, Y
        for (const auto& [sx, sy] : corners) {
            auto [px, py] = place.fromSurface(sx, sy);
            x.map.apply(px, py);
            const auto [tx, ty] = place.toSurface(x.linear * px, x.linear * py);
            const double rx = std::nearbyint(tx), ry = std::nearbyint(ty);
            if (!(std::abs(rx) <= INT32_MAX && std::abs(ry) <= INT32_MAX)) // also false for NaN
                return errorAt(x.line, "the xform's triangle lies beyond the coordinates a handle can take");
            points.push_back({std::int32_t(rx), std::int32_t(ry)});
        }
    }
    return points;
}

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

// 256 colours around the hue circle, red to violet.
std::string palette() {
    std::string out;
    for (int i = 0; i < 256; ++i) {
        const double h = i / 256.0 * 5; // sextants 0..5
        const int sextant = int(h);
        const int rise = int(std::lround((h - sextant) * 255)), fall = 255 - rise;
        const int rgb[6][3] = {{255, rise, 0}, {fall, 255, 0}, {0, 255, rise},
                               {0, fall, 255}, {rise, 0, 255}, {255, 0, fall}};
        const int* c = rgb[sextant];
        out += "    <color index=\"" + std::to_string(i) + "\" rgb=\"" + std::to_string(c[0]) + " " +
               std::to_string(c[1]) + " " + std::to_string(c[2]) + "\"/>\n";
    }
    return out;
}

} // namespace

std::string formatFlam3(const std::vector<Flam3Flame>& flames) {
    std::string text = "<flames>\n";
    const std::string colours = palette();
    for (const Flam3Flame& f : flames) {
        if (f.refusal) continue;
        const Flam3Camera& c = f.camera;
        // Density estimation off and a narrow filter: points stay as sharp as Quillmere draws them.
        text += "  <flame name=\"" + escaped(f.name) + "\" version=\"Quillmere\" size=\"" +
                std::to_string(c.width) + " " + std::to_string(c.height) + "\" center=\"" +
                numbersText({c.centerX, c.centerY}) + "\" scale=\"" + shortestNumber(c.scale) + "\" zoom=\"" +
                shortestNumber(c.zoom) + "\" rotate=\"" + shortestNumber(c.rotate) +
                "\" quality=\"50\" filter=\"0.5\" estimator_radius=\"0\" brightness=\"4\" gamma=\"4\" "
                "background=\"0 0 0\">\n";
        for (const Flam3Xform& x : f.xforms) {
            const AffineMap& m = x.map;
            text += "    <xform weight=\"" + shortestNumber(x.weight) + "\" color=\"" +
                    shortestNumber(x.color) + "\" linear=\"" + shortestNumber(x.linear) + "\" coefs=\"" +
                    numbersText({m.a, m.c, m.b, m.d, m.e, m.f}) + "\"/>\n";
        }
        text += colours + "  </flame>\n";
    }
    return text + "</flames>\n";
}

Flam3Flame flam3FlameOfTriangles(std::string name, const std::vector<Point>& points, int width, int height,
                                 int scale) {
    // Flame units u = (s − o) / L with o the surface's centre and L half its height. The picture is the
    // scaled surface, whose pixel i covers [i − ½, i + ½) in scale·s, so P = scale·s + ½ =
    // scale·L·u + (scale·width, scale·height) / 2 + ½: ppu = scale·L and center = −½ / ppu.
    Flam3Flame flame;
    flame.name = std::move(name);
    const double ox = width / 2.0, oy = height / 2.0, unit = height / 2.0;
    Flam3Camera& c = flame.camera;
    c.width = width * scale, c.height = height * scale;
    c.scale = scale * unit;
    c.centerX = c.centerY = -0.5 / c.scale;
    const std::vector<AffineMap> maps = triangleMaps(points, width, height);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        AffineMap m = maps[i];
        double tx = ox, ty = oy;
        m.apply(tx, ty);
        m.e = (tx - ox) / unit, m.f = (ty - oy) / unit;
        const double colour = maps.size() > 1 ? double(i) / double(maps.size() - 1) : 0;
        flame.xforms.push_back({m, 1, 1, colour, 0});
    }
    return flame;
}

} // namespace qm
