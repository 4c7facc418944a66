// Reading flame files into the flame model.
#include "formats/flam3.h"

#include "formats/flam3attributes.h"
#include "formats/numbers.h"
#include "formats/xmlreader.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace qm {
namespace {

using flame::Rgb;
using Palette = std::array<Rgb, 256>;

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

std::optional<double> oneNumber(std::string_view value) {
    const auto n = numbersIn(value);
    if (n && n->size() == 1) return (*n)[0];
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a run of hexadecimal digits with blanks anywhere between them, or nothing when another
// character stands there or a digit has no partner.
std::optional<std::vector<int>> hexBytes(std::string_view text) {
    std::vector<int> bytes;
    int high = -1;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (high < 0) {
            high = d;
        } else {
            bytes.push_back(high * 16 + d);
            high = -1;
        }
    }
    if (high >= 0) return std::nullopt;
    return bytes;
}

// `colours` spread over 256 entries: entry i takes the colour at position i·(n − 1)/255 of the n given,
// interpolated linearly between its two neighbours (the first and last entries stay exact).
Palette resampled(const std::vector<Rgb>& colours) {
    Palette p{};
    if (colours.empty()) return p;
    if (colours.size() == 256) {
        std::copy(colours.begin(), colours.end(), p.begin());
        return p;
    }
    const double last = double(colours.size() - 1);
    for (int i = 0; i < 256; ++i) {
        const double at = i * last / 255;
        const std::size_t k = std::min(std::size_t(at), colours.size() - 1);
        const std::size_t k1 = std::min(k + 1, colours.size() - 1);
        const double t = at - double(k);
        const Rgb &a = colours[k], &b = colours[k1];
        p[std::size_t(i)] = {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
    }
    return p;
}

// Whether an attribute of a flame names a camera that looks at the flame from outside its plane.
bool is3DCamera(std::string_view name) {
    static constexpr std::string_view kNames[] = {"cam_pitch", "cam_yaw",   "cam_persp", "cam_perspective",
                                                  "cam_zpos",  "cam_pos_x", "cam_pos_y", "cam_pos_z"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::optional<flame::SpatialFilterShape> filterShapeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFilterShapeNames.size(); ++i)
        if (kFilterShapeNames[i] == name) return flame::SpatialFilterShape(i);
    return std::nullopt;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The variation an xform attribute names and its stage ("pre_julian": julian before the sum), with the
// JWildfire suffix of a second use ("julian#1#") kept in `key`; nothing when the name is no variation
// of the table.
struct NamedVariation {
    const flame::VariationInfo* info;
    flame::VariationStage stage;
    std::string_view key;
};
std::optional<NamedVariation> variationNamed(std::string_view name) {
    std::string_view base = name;
    if (const std::size_t hash = name.find('#'); hash != std::string_view::npos) {
        if (name.back() != '#' || hash + 2 >= name.size()) return std::nullopt;
        const std::string_view digits = name.substr(hash + 1, name.size() - hash - 2);
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        base = name.substr(0, hash);
    }
    if (const auto staged = flame::findStagedVariation(base))
        return NamedVariation{staged->info, staged->stage, name};
    // Fractorium writes some plugins' names capitalised ("Mobius", "pre_Mobius").
    if (const auto staged = flame::findStagedVariation(lowerCase(base)))
        return NamedVariation{staged->info, staged->stage, name};
    return std::nullopt;
}

// The term a parameter attribute `name` belongs to when it names `param` of `info`: the variation's
// name, or its JWildfire name of a second use ("julian#1#" for "julian#1#_power"); nothing otherwise.
std::optional<std::string> termKeyOf(std::string_view name, const flame::VariationInfo& info,
                                     std::string_view param) {
    if (name == param) return std::string(info.name);
    const std::size_t hash = name.find("#_");
    if (hash != std::string_view::npos && param.starts_with(info.name) && name.starts_with(info.name) &&
        name.substr(hash + 1) == param.substr(info.name.size()))
        return std::string(name.substr(0, hash + 1));
    return std::nullopt;
}

// JWildfire's text parameters: the bytes as pairs of hexadecimal digits ("53594D" is "SYM"); empty
// digits are the empty text. Nothing for an odd count or another character.
std::optional<std::string> bytesOfHex(std::string_view digits) {
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]), low = hexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(char(high * 16 + low));
    }
    return bytes;
}

// flam3's other names of the Möbius and oscilloscope parameters.
std::string canonicalParameterName(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
        {"Re_A", "mobius_re_a"}, {"Re_B", "mobius_re_b"}, {"Re_C", "mobius_re_c"}, {"Re_D", "mobius_re_d"},
        {"Im_A", "mobius_im_a"}, {"Im_B", "mobius_im_b"}, {"Im_C", "mobius_im_c"}, {"Im_D", "mobius_im_d"}};
    for (const auto& [alias, real] : kAliases)
        if (name == alias) return std::string(real);
    if (name.starts_with("oscope_")) return "oscilloscope_" + std::string(name.substr(7)); // flam3 reads both
    return std::string(name);
}

// Reads the elements of one flame and notes the first thing that keeps it from being drawn.
class FlameReader {
  public:
    FlameReader(const XmlReader& xml, std::size_t index, const StandardPalettes& palettes)
        : xml_(xml), palettes_(palettes) {
        out_.line = xml.line();
        layered_ = xml.name() == "jwf-flame";
        const std::string* name = xml.attribute("name");
        flame().name = name && !name->empty() ? *name : "flame " + std::to_string(index + 1);
        // Control characters other than blanks cannot stand in an XML file: a name keeps what can.
        for (char& c : flame().name)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
        readFlameAttributes();
    }

    // Whether the element just started, `depth` deep (the flame's own tag at flameDepth), holds the
    // flame's content: its children, or with a layered file those of its first layer.
    bool isContent(int depth, int flameDepth) {
        if (!layered_) return depth == flameDepth + 1;
        if (depth == flameDepth + 1 && xml_.name() == "layer") {
            ++layers_;
            if (layers_ == 2) out_.notes.push_back("layers after the first are not read");
            return false;
        }
        return layers_ == 1 && depth == flameDepth + 2;
    }

    // An element of the flame's content, just started.
    void child() {
        const std::string& name = xml_.name();
        if (name == "xform") {
            readXform(false);
        } else if (name == "finalxform") {
            readXform(true);
        } else if (name == "color") {
            readColor();
        } else if (name == "palette" || name == "colors") {
            openPalette_ = name;
            paletteLine_ = xml_.line();
            paletteAttributes_ = xml_.attributes();
        } else if (name == "symmetry") {
            readSymmetry();
        }
        // <edit> history, <motion> and anything else do not change the picture.
    }

    // The element of the flame's content just ended: a palette's text is complete now.
    void childEnded() {
        if (!openPalette_.empty() && xml_.name() == openPalette_) readPaletteBlock();
        openPalette_.clear();
    }

    Flam3Flame take() {
        finish();
        return std::move(out_);
    }

  private:
    flame::Flame& flame() { return out_.flame; }

    void refuse(int line, const std::string& problem, const std::string& what, bool is3D = false) {
        if (out_.refusal) return;
        out_.refusal = errorAt(line, "the flame \"" + flame().name + "\" uses " + what +
                                         "; Quillmere draws flat flames of the variations it knows");
        out_.problem = problem;
        out_.is3D = is3D;
    }
    void bad(int line, const std::string& what) {
        if (out_.refusal) return;
        out_.refusal = errorAt(line, what);
        out_.problem = what;
    }

    // The numbers of attribute `a` when it holds exactly `count` of them; a refusal otherwise.
    std::optional<std::vector<double>> numbers(const XmlAttribute& a, std::size_t count) {
        auto n = numbersIn(a.value);
        if (n && n->size() == count) return n;
        bad(xml_.line(),
            "\"" + a.name + "\" must hold " + std::to_string(count) + (count == 1 ? " number" : " numbers"));
        return std::nullopt;
    }

    // A setting of the picture that does not read keeps its default, with a note: it changes the
    // picture's tones, never where its points go.
    std::optional<double> setting(const XmlAttribute& a) {
        const auto v = oneNumber(a.value);
        if (!v)
            out_.notes.push_back("line " + std::to_string(xml_.line()) + ": \"" + a.name +
                                 "\" is not a number");
        return v;
    }

    void readFlameAttributes() {
        flame::Camera& c = flame().camera;
        flame::Look& k = flame().look;
        double camZoom = 1;
        for (const XmlAttribute& a : xml_.attributes()) {
            const std::string& n = a.name;
            if (n == "size") {
                const auto v = numbers(a, 2);
                if (!v) continue;
                const auto whole = [](double x) { return x >= 1 && x <= 1e6 && x == std::floor(x); };
                if (!whole((*v)[0]) || !whole((*v)[1])) {
                    bad(xml_.line(), "the size must be two whole numbers of pixels from 1 to 1000000");
                    continue;
                }
                c.width = int((*v)[0]), c.height = int((*v)[1]);
            } else if (n == "center") {
                if (const auto v = numbers(a, 2)) c.centerX = (*v)[0], c.centerY = (*v)[1];
            } else if (n == "scale") {
                if (const auto v = numbers(a, 1)) c.scale = (*v)[0];
            } else if (n == "zoom") {
                if (const auto v = numbers(a, 1)) c.zoom = (*v)[0];
            } else if (n == "rotate") {
                if (const auto v = numbers(a, 1)) c.rotate = (*v)[0];
            } else if (n == "cam_zoom") { // JWildfire: a factor on the scale
                if (const auto v = numbers(a, 1)) camZoom = (*v)[0];
            } else if (is3DCamera(n)) {
                const auto v = oneNumber(a.value);
                if (v && *v != 0)
                    refuse(xml_.line(), "3D camera (" + n + ")", "a 3D camera (" + n + ")", true);
            } else if (n == "soloxform") { // flam3: every other xform moves points but plots none
                if (const auto v = oneNumber(a.value); v && *v >= 0 && *v < 1e6) soloXform_ = std::size_t(*v);
            } else if (n == "palette") {
                const auto v = oneNumber(a.value);
                if (v && *v == std::floor(*v) && std::abs(*v) < 1e9)
                    standardPalette_ = int(*v);
                else
                    bad(xml_.line(), "\"palette\" must be the number of one of flam3's palettes");
            } else {
                readLookAttribute(a, k);
            }
        }
        c.scale *= camZoom;
    }

    void readLookAttribute(const XmlAttribute& a, flame::Look& k) {
        const std::string& n = a.name;
        if (n == "quality") {
            if (const auto v = setting(a)) k.quality = *v;
        } else if (n == "supersample" || n == "oversample") {
            if (const auto v = setting(a)) k.supersample = int(std::clamp(std::round(*v), 1.0, 64.0));
        } else if (n == "filter") {
            if (const auto v = setting(a)) k.filter = *v;
        } else if (n == "filter_shape") {
            if (const auto shape = filterShapeNamed(a.value)) k.filterShape = *shape;
        } else if (n == "estimator_radius") {
            if (const auto v = setting(a)) k.estimatorRadius = *v;
        } else if (n == "estimator_minimum") {
            if (const auto v = setting(a)) k.estimatorMinimum = *v;
        } else if (n == "estimator_curve") {
            if (const auto v = setting(a)) k.estimatorCurve = *v;
        } else if (n == "gamma") {
            if (const auto v = setting(a)) k.gamma = *v;
        } else if (n == "gamma_threshold") {
            if (const auto v = setting(a)) k.gammaThreshold = *v;
        } else if (n == "brightness") {
            if (const auto v = setting(a)) k.brightness = *v;
        } else if (n == "contrast") {
            if (const auto v = setting(a)) k.contrast = *v;
        } else if (n == "vibrancy") {
            if (const auto v = setting(a)) k.vibrancy = *v;
        } else if (n == "highlight_power") {
            if (const auto v = setting(a)) k.highlightPower = *v;
        } else if (n == "hue") {
            if (const auto v = setting(a)) k.hue = std::fmod(*v, 1.0);
        } else if (n == "background") {
            const auto v = numbersIn(a.value);
            if (v && v->size() >= 3) k.background = {(*v)[0], (*v)[1], (*v)[2]};
        } else if (n == "palette_mode") {
            if (a.value == "linear") k.paletteMode = flame::PaletteMode::Linear;
            if (a.value == "step") k.paletteMode = flame::PaletteMode::Step;
        }
    }

    void readXform(bool isFinal) {
        const int line = xml_.line();
        flame::Xform x;
        std::map<std::string, std::size_t, std::less<>> termOf; // attribute name (with any #n#) → term
        std::vector<const XmlAttribute*> rest;
        for (const XmlAttribute& a : xml_.attributes()) {
            if (!readXformAttribute(a, x)) rest.push_back(&a);
        }
        // Variations first, then their parameters, whatever the order of the attributes.
        std::vector<const XmlAttribute*> unknown;
        for (const XmlAttribute* a : rest) {
            const auto named = variationNamed(a->name);
            if (!named) {
                unknown.push_back(a);
                continue;
            }
            const auto w = oneNumber(a->value);
            if (!w) {
                bad(line, "the weight of the variation \"" + a->name + "\" must be a number");
                continue;
            }
            if (*w == 0) continue; // adds nothing
            flame::VariationTerm term = flame::makeTerm(named->info->id, *w);
            term.stage = named->stage;
            if (named->info->only3D)
                refuse(line, "3D variation \"" + flame::termName(term) + "\"",
                       "the 3D variation \"" + flame::termName(term) + "\"", true);
            termOf[a->name] = termOf[lowerCase(a->name)] = x.variations.size();
            x.variations.push_back(term);
        }
        std::vector<const XmlAttribute*> unexplained;
        for (const XmlAttribute* a : unknown)
            if (!readParameter(*a, x, termOf, line)) unexplained.push_back(a);
        for (const XmlAttribute* a : unexplained) {
            if (isIgnoredXformAttribute(a->name) || isCurve(*a, unexplained)) continue;
            // A parameter of a variation this xform names, known or not: a known one's parameter that
            // the table lacks is left out; an unknown one is named itself.
            const auto isStemOf = [&](std::string_view stem) {
                return a->name.size() > stem.size() + 1 && a->name.starts_with(stem) &&
                       a->name[stem.size()] == '_';
            };
            if (std::any_of(termOf.begin(), termOf.end(), [&](const auto& t) { return isStemOf(t.first); }) ||
                std::any_of(unexplained.begin(), unexplained.end(),
                            [&](const XmlAttribute* o) { return o != a && isStemOf(o->name); }))
                continue;
            const auto v = oneNumber(a->value);
            if (!v || *v == 0) continue; // not a variation's weight, or one that adds nothing
            refuse(line, "unknown variation \"" + a->name + "\"",
                   "the variation \"" + a->name + "\", which Quillmere does not know");
        }
        for (const flame::VariationTerm& term : x.variations)
            if (const std::string why = flame::termProblem(term); !why.empty())
                bad(line, "the variation \"" + flame::termName(term) + "\" cannot be drawn: " + why);
        if (isFinal) {
            x.weight = 0; // a final xform is never chosen: a weight given it means nothing
            x.xaos.clear();
            if (flame().finalXform) {
                out_.notes.push_back("line " + std::to_string(line) + ": a second final xform, not read");
                return;
            }
            flame().finalXform = std::move(x);
            out_.finalLine = line;
        } else {
            flame().xforms.push_back(std::move(x));
            out_.xformLines.push_back(line);
        }
    }

    // Reads an attribute of an xform that is not a variation or a parameter; false for those.
    bool readXformAttribute(const XmlAttribute& a, flame::Xform& x) {
        const std::string& n = a.name;
        if (n == "coefs" || n == "post") {
            if (const auto c = numbers(a, 6)) {
                const flame::Affine m{(*c)[0], (*c)[2], (*c)[4], (*c)[1], (*c)[3], (*c)[5]};
                if (n == "coefs")
                    x.pre = m;
                else if (!m.isIdentity())
                    x.post = m;
            }
        } else if (n == "weight") {
            if (const auto v = numbers(a, 1)) x.weight = (*v)[0];
        } else if (n == "color") {
            // flam3 reads a second number, the old colour of 3D flames, and ignores it.
            const auto c = numbersIn(a.value);
            if (c && (c->size() == 1 || c->size() == 2))
                x.color = (*c)[0];
            else
                bad(xml_.line(), "\"color\" must hold a number");
        } else if (n == "color_speed") {
            if (const auto v = numbers(a, 1)) x.colorSpeed = (*v)[0];
        } else if (n == "symmetry") { // the old name of the colour speed
            if (const auto v = numbers(a, 1)) x.colorSpeed = (1 - (*v)[0]) / 2;
        } else if (n == "opacity") {
            if (const auto v = numbers(a, 1)) x.opacity = (*v)[0];
        } else if (n == "plotmode") {
            if (a.value == "off") x.opacity = 0;
        } else if (n == "chaos") {
            if (const auto c = numbersIn(a.value))
                x.xaos = *c;
            else
                bad(xml_.line(), "\"chaos\" must hold numbers");
        } else if (n == "var" || n == "var1") {
            refuse(xml_.line(), "variations by number (\"" + n + "\")",
                   "variations given by number (\"" + n + "\")");
        } else {
            return false;
        }
        return true;
    }

    static bool isCurve(const XmlAttribute& a, const std::vector<const XmlAttribute*>& others) {
        return std::any_of(others.begin(), others.end(),
                           [&](const XmlAttribute* o) { return isCurveAttribute(a.name, o->name); });
    }

    // Sets the parameter attribute `a` names on the term it belongs to; false when it names none.
    // "julian_power" belongs to julian, "julian#1#_power" to julian's second use, "pre_julian_power" to
    // the pre term of julian.
    bool readParameter(const XmlAttribute& a, flame::Xform& x,
                       const std::map<std::string, std::size_t, std::less<>>& termOf, int line) {
        for (const flame::VariationStage stage :
             {flame::VariationStage::Normal, flame::VariationStage::Pre, flame::VariationStage::Post}) {
            const std::string_view prefix = flame::stagePrefix(stage);
            if (!a.name.starts_with(prefix)) continue;
            const std::string_view bare = std::string_view(a.name).substr(prefix.size());
            for (const std::string& name :
                 {canonicalParameterName(bare), lowerCase(canonicalParameterName(bare))})
                if (readParameterNamed(name, prefix, a, x, termOf, line)) return true;
        }
        return false;
    }

    // `name` is the parameter's name without `prefix`, the prefix of its term's stage.
    bool readParameterNamed(std::string_view name, std::string_view prefix, const XmlAttribute& a,
                            flame::Xform& x, const std::map<std::string, std::size_t, std::less<>>& termOf,
                            int line) {
        for (const flame::VariationInfo& info : flame::variationTable()) {
            for (std::size_t p = 0; p < info.textParams.size(); ++p) {
                const std::optional<std::string> key = termKeyOf(name, info, info.textParams[p].name);
                if (!key) continue;
                const auto term = termOf.find(std::string(prefix) + *key);
                if (term == termOf.end()) return true; // a parameter of a variation the xform does not use
                const std::optional<std::string> text = bytesOfHex(a.value);
                if (!text) {
                    bad(line, "the parameter \"" + a.name + "\" must be hexadecimal digits, two a byte");
                    return true;
                }
                x.variations[term->second].texts[p] = *text;
                return true;
            }
            for (std::size_t p = 0; p < info.params.size(); ++p) {
                // The table's older name of a parameter ("octa_x" for octagon_x) reads as the parameter.
                std::optional<std::string> key = termKeyOf(name, info, info.params[p].name);
                if (!key && !info.params[p].alias.empty()) key = termKeyOf(name, info, info.params[p].alias);
                if (!key) continue;
                const auto v = oneNumber(a.value);
                const auto term = termOf.find(std::string(prefix) + *key);
                if (term == termOf.end()) return true; // a parameter of a variation the xform does not use
                if (!v) {
                    bad(line, "the parameter \"" + a.name + "\" must be a number");
                    return true;
                }
                x.variations[term->second].params[p] = *v;
                return true;
            }
        }
        return false;
    }

    void readColor() {
        const std::string* index = xml_.attribute("index");
        const std::string* rgb = xml_.attribute("rgb");
        if (!rgb) rgb = xml_.attribute("rgba");
        const auto i = index ? oneNumber(*index) : std::nullopt;
        const auto c = rgb ? numbersIn(*rgb) : std::nullopt;
        const double at = i.value_or(-1);
        if (at < 0 || at > 255 || at != std::floor(at) || !c || c->size() < 3) {
            bad(xml_.line(), "a <color> needs an index from 0 to 255 and three numbers in \"rgb\"");
            return;
        }
        colours_[std::size_t(at)] = Rgb{(*c)[0] / 255, (*c)[1] / 255, (*c)[2] / 255};
    }

    // <palette count="n" format="RGB|RGBA">hex</palette> or the older <colors count="n" data="00RRGGBB...">.
    void readPaletteBlock() {
        std::string_view hex = xml_.text();
        std::size_t perColour = 3, skip = 0;
        for (const XmlAttribute& a : paletteAttributes_) {
            if (a.name == "format" && a.value == "RGBA") perColour = 4;
            if (a.name == "data") hex = a.value, perColour = 4, skip = 1;
        }
        if (openPalette_ == "palette" && hex.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return; // the old <palette index0= ...> blend of two standard palettes: not read
        const auto bytes = hexBytes(hex);
        if (!bytes || bytes->empty() || bytes->size() % perColour != 0) {
            bad(paletteLine_, "the palette's colours must be hexadecimal, " + std::to_string(perColour * 2) +
                                  " digits a colour");
            return;
        }
        std::vector<Rgb> colours;
        for (std::size_t i = 0; i < bytes->size(); i += perColour) {
            const int* b = bytes->data() + i + skip;
            colours.push_back({b[0] / 255.0, b[1] / 255.0, b[2] / 255.0});
        }
        blockPalette_ = resampled(colours);
    }

    void readSymmetry() {
        const std::string* kindText = xml_.attribute("kind");
        const auto kind = kindText ? oneNumber(*kindText) : std::nullopt;
        if (!kind || *kind != std::floor(*kind) || std::abs(*kind) > 1000) {
            bad(xml_.line(), "<symmetry> needs a whole number \"kind\"");
            return;
        }
        int k = int(*kind);
        if (k == 0)
            out_.notes.push_back("line " + std::to_string(xml_.line()) +
                                 ": <symmetry kind=\"0\"> (a random symmetry) is not applied");
        if (k == 0 || k == 1) return;
        // As flam3's flam3_add_symmetry: a reflection x → −x for a negative kind, then the rotations by
        // 2πj/|kind|, each linear of weight 1 and colour speed 0; the reflection first, as flam3 sorts them.
        std::vector<flame::Xform> added;
        const auto round6 = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
        if (k < 0) {
            flame::Xform x;
            x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
            x.colorSpeed = 0, x.color = 1;
            x.pre.a = -1;
            added.push_back(x);
            k = -k;
        }
        for (int j = 1; j < k; ++j) {
            flame::Xform x;
            x.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
            x.colorSpeed = 0;
            x.color = k < 3 ? 0 : (j - 1.0) / (k - 2.0);
            const double angle = 2 * std::numbers::pi * j / k;
            x.pre.a = round6(std::cos(angle)), x.pre.d = round6(std::sin(angle));
            x.pre.b = -x.pre.d, x.pre.e = x.pre.a;
            added.push_back(x);
        }
        for (flame::Xform& x : added) {
            flame().xforms.push_back(std::move(x));
            out_.xformLines.push_back(xml_.line());
        }
    }

    void finish() {
        flame::Flame& f = flame();
        // The palette: flam3's standard palette when the flame names one (it wins over colours given
        // too, as in flam3), else the hexadecimal block, else the <color> elements, the gaps between
        // them filled linearly; white where nothing is given.
        if (standardPalette_) {
            const Palette* p = palettes_ ? palettes_(*standardPalette_) : nullptr;
            if (p)
                f.palette = rotatedHue(*p, f.look.hue);
            else
                bad(out_.line, "the flame \"" + f.name + "\" names flam3's palette " +
                                   std::to_string(*standardPalette_) + ", which is not at hand (" +
                                   kFlam3PalettesPath + ", Debian's package flam3-palette)");
        } else if (blockPalette_) {
            f.palette = *blockPalette_;
        } else {
            f.palette = filledPalette();
        }
        if (soloXform_)
            for (std::size_t i = 0; i < f.xforms.size(); ++i)
                if (i != *soloXform_) f.xforms[i].opacity = 0;
        // A row's entries past the last xform name none, and missing entries are ones: each row is kept
        // without trailing ones, a row of ones not at all.
        for (flame::Xform& x : f.xforms) {
            if (x.xaos.size() > f.xforms.size()) x.xaos.resize(f.xforms.size());
            while (!x.xaos.empty() && x.xaos.back() == 1)
                x.xaos.pop_back();
        }
        if (f.xforms.empty()) {
            if (!out_.refusal) {
                out_.refusal = errorAt(out_.line, "the flame \"" + f.name + "\" has no xforms");
                out_.problem = "no xforms";
            }
        } else if (std::none_of(f.xforms.begin(), f.xforms.end(),
                                [](const flame::Xform& x) { return x.weight > 0; })) {
            bad(out_.line, "the flame \"" + f.name + "\" has no xform of a weight above zero");
        }
    }

    Palette filledPalette() const {
        Palette p;
        std::vector<std::size_t> given;
        for (std::size_t i = 0; i < 256; ++i)
            if (colours_[i]) given.push_back(i);
        if (given.empty()) {
            p.fill(Rgb{1, 1, 1});
            return p;
        }
        for (std::size_t i = 0; i < 256; ++i) {
            if (colours_[i]) {
                p[i] = *colours_[i];
                continue;
            }
            // The nearest given entries on either side, around the circle of 256.
            const auto after = std::upper_bound(given.begin(), given.end(), i);
            const std::size_t right = after == given.end() ? given.front() : *after;
            const std::size_t left = after == given.begin() ? given.back() : *(after - 1);
            const double span = double((right + 256 - left) % 256 == 0 ? 256 : (right + 256 - left) % 256);
            const double t = double((i + 256 - left) % 256) / span;
            const Rgb &a = *colours_[left], &b = *colours_[right];
            p[i] = {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
        }
        return p;
    }

    static Palette rotatedHue(const Palette& p, double turns);

    const XmlReader& xml_;
    const StandardPalettes& palettes_;
    Flam3Flame out_;
    bool layered_ = false;
    int layers_ = 0;
    std::optional<int> standardPalette_;
    std::optional<std::size_t> soloXform_;
    std::optional<Palette> blockPalette_;
    std::array<std::optional<Rgb>, 256> colours_{};
    std::string openPalette_; // "palette" or "colors" while one is open
    int paletteLine_ = 0;
    std::vector<XmlAttribute> paletteAttributes_;
};

// The hue of every colour turned by `turns` of the colour circle, as flam3 turns its standard palettes.
Palette FlameReader::rotatedHue(const Palette& p, double turns) {
    if (turns == 0) return p;
    Palette out;
    for (std::size_t i = 0; i < 256; ++i) {
        const Rgb& c = p[i];
        const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), delta = mx - mn;
        double h = 0; // 0 to 6
        if (delta > 0) {
            if (c.r == mx)
                h = (c.g - c.b) / delta;
            else if (c.g == mx)
                h = 2 + (c.b - c.r) / delta;
            else
                h = 4 + (c.r - c.g) / delta;
        }
        const double s = mx > 0 ? delta / mx : 0, v = mx;
        h = std::fmod(h + turns * 6, 6.0);
        if (h < 0) h += 6;
        const int sector = std::min(int(h), 5);
        const double f = h - sector, pp = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const Rgb table[6] = {{v, t, pp}, {q, v, pp}, {pp, v, t}, {pp, q, v}, {t, pp, v}, {v, pp, q}};
        out[i] = table[sector];
    }
    return out;
}

} // namespace

std::vector<std::pair<int, Palette>> parseFlam3Palettes(std::string_view text) {
    std::vector<std::pair<int, Palette>> palettes;
    XmlReader xml(text);
    while (true) {
        auto event = xml.next();
        if (!event.ok() || event.value() == XmlReader::Event::EndOfDocument) break;
        if (event.value() != XmlReader::Event::StartElement || xml.name() != "palette") continue;
        const std::string* number = xml.attribute("number");
        const std::string* data = xml.attribute("data");
        const double n = (number ? oneNumber(*number) : std::nullopt).value_or(-1);
        const auto bytes = data ? hexBytes(*data) : std::nullopt;
        if (n < 0 || n > 1e6 || n != std::floor(n) || !bytes || bytes->size() != 256 * 4) continue;
        Palette p;
        for (std::size_t i = 0; i < 256; ++i) {
            const int* b = bytes->data() + 4 * i + 1; // "00RRGGBB"
            p[i] = {b[0] / 255.0, b[1] / 255.0, b[2] / 255.0};
        }
        palettes.emplace_back(int(n), p);
    }
    return palettes;
}

const StandardPalettes& systemPalettes() {
    static const StandardPalettes lookup = [](int n) -> const Palette* {
        static const std::vector<std::pair<int, Palette>> all = [] {
            const auto text = readFile(kFlam3PalettesPath);
            return text.ok() ? parseFlam3Palettes(text.value()) : std::vector<std::pair<int, Palette>>{};
        }();
        for (const auto& [number, palette] : all)
            if (number == n) return &palette;
        return nullptr;
    };
    return lookup;
}

bool looksLikeFlam3(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (true) {
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return false;
        text.remove_prefix(start);
        if (text.starts_with("<?") || text.starts_with("<!--")) {
            const std::size_t end = text.find(text.starts_with("<?") ? "?>" : "-->");
            if (end == std::string_view::npos) return false;
            text.remove_prefix(end + 2);
            continue;
        }
        return text.size() > 1 && text[0] == '<' &&
               ((text[1] >= 'a' && text[1] <= 'z') || (text[1] >= 'A' && text[1] <= 'Z') || text[1] == '_');
    }
}

Result<std::vector<Flam3Flame>> parseFlam3(std::string_view text, const StandardPalettes& palettes) {
    XmlReader xml(text);
    xml.allowRepeatedRoot("flame");
    std::vector<Flam3Flame> flames;
    std::optional<FlameReader> flame;
    int flameDepth = 0; // of the open flame, whose content is read
    bool inContent = false;
    int contentDepth = 0;
    while (true) {
        auto event = xml.next();
        if (!event.ok()) return event.error();
        if (event.value() == XmlReader::Event::EndOfDocument) break;
        if (event.value() == XmlReader::Event::StartElement) {
            if (!flame && (xml.name() == "flame" || xml.name() == "jwf-flame")) {
                flame.emplace(xml, flames.size(), palettes);
                flameDepth = xml.depth();
            } else if (flame && flame->isContent(xml.depth(), flameDepth)) {
                flame->child();
                inContent = true;
                contentDepth = xml.depth();
            }
        } else if (flame && xml.depth() < flameDepth) {
            flames.push_back(flame->take());
            flame.reset();
        } else if (flame && inContent && xml.depth() == contentDepth - 1) {
            flame->childEnded();
            inContent = false;
        }
    }
    if (flames.empty()) return Error::content("no <flame> in the file.");
    return flames;
}

std::optional<SurfacePlacement> surfacePlacement(const flame::Camera& camera, int width, int height) {
    const double ppu = camera.scale * std::exp2(camera.zoom);
    if (!(ppu > 0 && std::isfinite(ppu) && std::isfinite(camera.rotate) && std::isfinite(camera.centerX) &&
          std::isfinite(camera.centerY)))
        return std::nullopt;
    const double k = std::min(double(width) / camera.width, double(height) / camera.height);
    const double theta = camera.rotate * std::numbers::pi / 180;
    const double cs = k * ppu * std::cos(theta), sn = k * ppu * std::sin(theta);
    SurfacePlacement p{cs, -sn, sn, cs, 0, 0};
    p.tx = width / 2.0 - 0.5 - (p.a * camera.centerX + p.b * camera.centerY);
    p.ty = height / 2.0 - 0.5 - (p.c * camera.centerX + p.d * camera.centerY);
    if (!(std::isfinite(p.tx) && std::isfinite(p.ty) && p.a * p.d - p.b * p.c != 0)) return std::nullopt;
    return p;
}

Result<std::vector<Point>> flam3ToTriangles(const Flam3Flame& flame, int width, int height) {
    if (flame.refusal) return *flame.refusal;
    const flame::Flame& f = flame.flame;
    const auto lineOf = [&](std::size_t i) {
        return i < flame.xformLines.size() ? flame.xformLines[i] : flame.line;
    };
    if (f.xforms.size() > std::size_t(kMaxTriangles))
        return errorAt(flame.line, "the flame \"" + f.name + "\" has more than " +
                                       std::to_string(kMaxTriangles) + " xforms");
    const auto place = surfacePlacement(f.camera, width, height);
    if (!place)
        return errorAt(flame.line,
                       "the flame \"" + f.name + "\" has no usable camera: its scale must be above zero");
    std::vector<Point> points;
    points.reserve(f.xforms.size() * 3);
    for (std::size_t i = 0; i < f.xforms.size(); ++i) {
        const std::pair<double, double> corners[3] = {{width, 0}, {0, 0}, {0, height}}; // X, O, Y
        for (const auto& [sx, sy] : corners) {
            const auto [px, py] = place->fromSurface(sx, sy);
            const flame::Vec2 q = f.xforms[i].pre.apply({px, py});
            const auto [tx, ty] = place->toSurface(q.x, q.y);
            const double rx = std::nearbyint(tx), ry = std::nearbyint(ty);
            if (!(std::abs(rx) <= INT32_MAX && std::abs(ry) <= INT32_MAX)) // also false for NaN
                return errorAt(lineOf(i),
                               "the xform's triangle lies beyond the coordinates a handle can take");
            points.push_back({std::int32_t(rx), std::int32_t(ry)});
        }
    }
    return points;
}

std::vector<flame::Affine> preTransformsOfTriangles(const flame::Camera& camera,
                                                    const std::vector<Point>& points, int width, int height) {
    std::vector<flame::Affine> pres;
    const auto place = surfacePlacement(camera, width, height);
    for (const AffineMap& m : triangleMaps(points, width, height)) {
        if (!place) {
            pres.push_back({});
            continue;
        }
        // pre = S⁻¹ ∘ T ∘ S, with S the placement and T the triangle's map on the surface: the images
        // of three points fix it.
        flame::Vec2 at[3];
        const flame::Vec2 from[3] = {{0, 0}, {1, 0}, {0, 1}};
        for (int k = 0; k < 3; ++k) {
            auto [sx, sy] = place->toSurface(from[k].x, from[k].y);
            m.apply(sx, sy);
            const auto [x, y] = place->fromSurface(sx, sy);
            at[k] = {x, y};
        }
        pres.push_back(
            {at[1].x - at[0].x, at[2].x - at[0].x, at[0].x, at[1].y - at[0].y, at[2].y - at[0].y, at[0].y});
    }
    return pres;
}

flame::Flame withLinearWeightsInPre(flame::Flame f) {
    for (flame::Xform& x : f.xforms) {
        if (x.variations.size() != 1 || x.variations[0].id != flame::VariationId::Linear ||
            x.variations[0].stage != flame::VariationStage::Normal)
            continue;
        const double w = x.variations[0].weight;
        if (w == 0 || w == 1) continue;
        x.pre = {w * x.pre.a, w * x.pre.b, w * x.pre.c, w * x.pre.d, w * x.pre.e, w * x.pre.f};
        x.variations[0].weight = 1;
    }
    return f;
}

} // namespace qm
