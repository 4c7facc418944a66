/*
 * Turns a flame into the XML flam3 reads, reads flam3's genome XML back into a flame, and runs
 * flam3-render and flam3-genome through the shell. flam3Xml writes the flame element from the
 * camera and look, then each xform through writeXform, then the 256 palette colours.
 * readFlam3Genome walks XmlReader events: the flame element's attributes go through readLook, each
 * xform's through readXform, and the first flame's end returns the result. renderWithFlam3 writes
 * that XML into a per-process scratch directory, passes file names and options to flam3-render as
 * environment variables, and loads the PNG it wrote. Attributes or elements the reader does not
 * understand are reported through `why`; they are not passed over.
 */
#include "picture/flam3bridge.h"

#include "formats/xmlreader.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qm::test {
namespace {

using flame::SpatialFilterShape;

// The order must match SpatialFilterShape: reading casts a name's index to the enum, and writing
// indexes this array with the enum.
constexpr std::array<const char*, 14> kShapeNames = {
    "gaussian", "hermite", "box",     "triangle", "bell",     "bspline",  "mitchell",
    "blackman", "catrom",  "hanning", "hamming",  "lanczos3", "lanczos2", "quadratic"};

// Seventeen significant digits are enough for a double to parse back to the same value, so numbers
// survive the trip through XML.
std::string num(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// flam3 interleaves the coefficients as a d b e c f; affineOf reads them back with the same
// interleaving.
std::string affine(const flame::Affine& m) {
    return num(m.a) + " " + num(m.d) + " " + num(m.b) + " " + num(m.e) + " " + num(m.c) + " " + num(m.f);
}

// A final xform gets no weight attribute. Each variation is written as its name with its weight,
// followed by each of its parameters by name. The chaos list is written only when xaos is
// non-empty.
void writeXform(std::ostringstream& out, const flame::Xform& x, bool isFinal) {
    out << (isFinal ? "  <finalxform" : "  <xform");
    if (!isFinal) out << " weight=\"" << num(x.weight) << "\"";
    out << " color=\"" << num(x.color) << "\" color_speed=\"" << num(x.colorSpeed) << "\" opacity=\""
        << num(x.opacity) << "\" coefs=\"" << affine(x.pre) << "\"";
    if (x.post) out << " post=\"" << affine(*x.post) << "\"";
    for (const flame::VariationTerm& t : x.variations) {
        const flame::VariationInfo& info = flame::variationInfo(t.id);
        out << " " << info.name << "=\"" << num(t.weight) << "\"";
        for (std::size_t p = 0; p < info.params.size(); ++p)
            out << " " << info.params[p].name << "=\"" << num(t.params[p]) << "\"";
    }
    if (!x.xaos.empty()) {
        out << " chaos=\"";
        for (std::size_t i = 0; i < x.xaos.size(); ++i)
            out << (i ? " " : "") << num(x.xaos[i]);
        out << "\"";
    }
    out << "/>\n";
}

// Reads whitespace-separated numbers up to the first that fails to parse, so empty or non-numeric
// text gives an empty vector.
std::vector<double> numbers(const std::string& text) {
    std::vector<double> v;
    std::istringstream in(text);
    double d;
    while (in >> d)
        v.push_back(d);
    return v;
}

// Anything but exactly six numbers gives nullopt, and the callers then keep the matrix they
// already had.
std::optional<flame::Affine> affineOf(const std::string& text) {
    const std::vector<double> v = numbers(text);
    if (v.size() != 6) return std::nullopt;
    return flame::Affine{v[0], v[2], v[4], v[1], v[3], v[5]};
}

// The xform's attributes, or the reason they are not understood.
std::string readXform(const std::vector<XmlAttribute>& attributes, flame::Xform& x) {
    // Clearing first means a reused Xform does not keep terms from an earlier read.
    x.variations.clear();
    // Variations first, so that their parameters find them.
    for (const XmlAttribute& a : attributes)
        if (const flame::VariationInfo* info = flame::findVariation(a.name)) {
            const double w = std::atof(a.value.c_str());
            // A zero-weight variation is dropped. Its parameters then match no term and make the
            // xform fail as not understood, unless another term has a parameter of that name.
            if (w != 0) x.variations.push_back(flame::makeTerm(info->id, w));
        }
    for (const XmlAttribute& a : attributes) {
        const std::string& n = a.name;
        const double v = std::atof(a.value.c_str());
        if (flame::findVariation(n)) continue;
        if (n == "weight") {
            x.weight = v;
        } else if (n == "color") {
            // Only the first number is kept when the attribute holds several; empty text gives 0.
            x.color = numbers(a.value).empty() ? 0 : numbers(a.value)[0];
        } else if (n == "color_speed") {
            x.colorSpeed = v;
        } else if (n == "symmetry") {
            // Symmetry becomes a colour speed: 1 gives 0, 0 gives 0.5, and -1 gives 1.
            x.colorSpeed = (1 - v) / 2;
        } else if (n == "opacity") {
            x.opacity = v;
        } else if (n == "animate" || n == "var_color" || n == "name" || n == "plotmode") {
        } else if (n == "coefs") {
            if (auto m = affineOf(a.value)) x.pre = *m;
        } else if (n == "post") {
            if (auto m = affineOf(a.value)) x.post = *m;
        } else if (n == "chaos") {
            x.xaos = numbers(a.value);
        } else {
            // Any other attribute must be a parameter of a variation already read. A name shared
            // by several terms sets every one of them.
            bool isParam = false;
            for (flame::VariationTerm& t : x.variations) {
                const flame::VariationInfo& info = flame::variationInfo(t.id);
                for (std::size_t p = 0; p < info.params.size(); ++p)
                    if (info.params[p].name == n) t.params[p] = v, isParam = true;
            }
            // The first attribute not understood ends the read; an empty string means success.
            if (!isParam) return "xform attribute " + n;
        }
    }
    return {};
}

// Pairs and triples need exactly that many numbers or are passed over. Unknown attributes are
// ignored here, unlike in readXform; only a non-zero hue is refused.
std::string readLook(const std::vector<XmlAttribute>& attributes, flame::Flame& f) {
    for (const XmlAttribute& a : attributes) {
        const std::string& n = a.name;
        const std::vector<double> v = numbers(a.value);
        const double first = v.empty() ? 0 : v[0];
        if (n == "size" && v.size() == 2) {
            f.camera.width = int(v[0]), f.camera.height = int(v[1]);
        } else if (n == "center" && v.size() == 2) {
            f.camera.centerX = v[0], f.camera.centerY = v[1];
        } else if (n == "scale") {
            f.camera.scale = first;
        } else if (n == "zoom") {
            f.camera.zoom = first;
        } else if (n == "rotate") {
            f.camera.rotate = first;
        } else if (n == "supersample" || n == "oversample") {
            f.look.supersample = int(first);
        } else if (n == "filter") {
            f.look.filter = first;
        } else if (n == "filter_shape") {
            // An unknown shape name leaves the previous shape in place.
            for (std::size_t i = 0; i < kShapeNames.size(); ++i)
                if (a.value == kShapeNames[i]) f.look.filterShape = SpatialFilterShape(i);
        } else if (n == "quality") {
            f.look.quality = first;
        } else if (n == "background" && v.size() == 3) {
            f.look.background = {v[0], v[1], v[2]};
        } else if (n == "brightness") {
            f.look.brightness = first;
        } else if (n == "contrast") {
            f.look.contrast = first;
        } else if (n == "gamma") {
            f.look.gamma = first;
        } else if (n == "highlight_power") {
            f.look.highlightPower = first;
        } else if (n == "vibrancy") {
            f.look.vibrancy = first;
        } else if (n == "estimator_radius") {
            f.look.estimatorRadius = first;
        } else if (n == "estimator_minimum") {
            f.look.estimatorMinimum = first;
        } else if (n == "estimator_curve") {
            f.look.estimatorCurve = first;
        } else if (n == "gamma_threshold") {
            f.look.gammaThreshold = first;
        } else if (n == "palette_mode") {
            // Any value but "linear" gives step mode.
            f.look.paletteMode = a.value == "linear" ? flame::PaletteMode::Linear : flame::PaletteMode::Step;
        } else if (n == "hue") {
            if (first != 0) return "a hue rotation";
        }
    }
    return {};
}

// Collects everything the command writes to stdout. If popen fails the result is empty, and the
// exit status is not looked at.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// std::map iterates its keys in sorted order, so the same variables always give the same command
// line.
std::string envPrefix(const std::map<std::string, std::string>& env) {
    std::string s = "env";
    for (const auto& [k, v] : env)
        s += " " + k + "='" + v + "'";
    return s;
}

} // namespace

// The shell's status is 0 only when both tools are found on the PATH.
bool haveFlam3Tools() {
    return std::system(
               "command -v flam3-render >/dev/null 2>&1 && command -v flam3-genome >/dev/null 2>&1") == 0;
}

// The process id in the name keeps test processes that run at once apart. The directory is created
// if absent and reused by later calls in the same process.
std::string scratchDir() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillmere-flame-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string flam3Xml(const flame::Flame& f) {
    std::ostringstream out;
    const flame::Camera& c = f.camera;
    const flame::Look& l = f.look;
    out << "<flame name=\"" << (f.name.empty() ? "test" : f.name) << "\" size=\"" << c.width << " "
        << c.height << "\" center=\"" << num(c.centerX) << " " << num(c.centerY) << "\" scale=\""
        << num(c.scale) << "\" zoom=\"" << num(c.zoom) << "\" rotate=\"" << num(c.rotate)
        << "\" supersample=\"" << l.supersample << "\" filter=\"" << num(l.filter) << "\" filter_shape=\""
        << kShapeNames[std::size_t(l.filterShape)] << "\" quality=\"" << num(l.quality) << "\" background=\""
        << num(l.background.r) << " " << num(l.background.g) << " " << num(l.background.b)
        << "\" brightness=\"" << num(l.brightness) << "\" contrast=\"" << num(l.contrast) << "\" gamma=\""
        << num(l.gamma) << "\" gamma_threshold=\"" << num(l.gammaThreshold) << "\" highlight_power=\""
        << num(l.highlightPower) << "\" vibrancy=\"" << num(l.vibrancy) << "\" estimator_radius=\""
        << num(l.estimatorRadius) << "\" estimator_minimum=\"" << num(l.estimatorMinimum)
        << "\" estimator_curve=\"" << num(l.estimatorCurve) << "\" palette_mode=\""
        << (l.paletteMode == flame::PaletteMode::Linear ? "linear" : "step") << "\">\n";
    for (const flame::Xform& x : f.xforms)
        writeXform(out, x, false);
    if (f.finalXform) writeXform(out, *f.finalXform, true);
    // Always writes all 256 entries, scaled from 0..1 to 0..255; readFlam3Genome divides by 255
    // again.
    for (std::size_t i = 0; i < 256; ++i) {
        const flame::Rgb& p = f.palette[i];
        out << "  <color index=\"" << i << "\" rgb=\"" << num(p.r * 255) << " " << num(p.g * 255) << " "
            << num(p.b * 255) << "\"/>\n";
    }
    out << "</flame>\n";
    return out.str();
}

std::optional<flame::Flame> readFlam3Genome(const std::string& xml, std::string* why) {
    XmlReader reader(xml);
    flame::Flame f;
    bool inFlame = false;
    for (;;) {
        Result<XmlReader::Event> event = reader.next();
        if (!event.ok()) {
            *why = event.error().sentence();
            return std::nullopt;
        }
        if (event.value() == XmlReader::Event::EndOfDocument) break;
        if (event.value() == XmlReader::Event::EndElement) {
            // Returns at the end of the first flame, so any later flames in the document are not
            // read.
            if (reader.name() == "flame" && inFlame) return f;
            continue;
        }
        const std::string& name = reader.name();
        if (name == "flame") {
            inFlame = true;
            if (std::string e = readLook(reader.attributes(), f); !e.empty()) {
                *why = e;
                return std::nullopt;
            }
        } else if (!inFlame) {
            // Elements before the flame element are skipped.
            continue;
        } else if (name == "xform" || name == "finalxform") {
            flame::Xform x;
            if (std::string e = readXform(reader.attributes(), x); !e.empty()) {
                *why = e;
                return std::nullopt;
            }
            if (name == "xform")
                f.xforms.push_back(x);
            else
                f.finalXform = x;
        } else if (name == "color") {
            const std::string* index = reader.attribute("index");
            const std::string* rgb = reader.attribute("rgb");
            // A colour element missing index or rgb is skipped. So is one whose index falls
            // outside 0..255 or whose rgb does not hold three numbers.
            if (!index || !rgb) continue;
            const int i = std::atoi(index->c_str());
            const std::vector<double> v = numbers(*rgb);
            if (i >= 0 && i < 256 && v.size() == 3)
                f.palette[std::size_t(i)] = {v[0] / 255, v[1] / 255, v[2] / 255};
        } else if (name == "symmetry" || name == "palette") {
            *why = "element " + name;
            // These elements carry meaning the flame struct cannot hold, so the genome is refused.
            return std::nullopt;
        }
    }
    *why = "no flame";
    // The document ended without a closed flame element.
    return std::nullopt;
}

std::optional<RgbImage> renderWithFlam3(const flame::Flame& flame, const std::string& workName,
                                        const std::map<std::string, std::string>& env) {
    const std::string dir = scratchDir();
    const std::string in = dir + "/" + workName + ".flam3", out = dir + "/" + workName + ".png";
    // The temporary stream is flushed and closed at the end of the statement, before flam3-render
    // runs.
    std::ofstream(in) << flam3Xml(flame);
    // These defaults come first, so any key in the caller's env overrides them. The fixed
    // isaac_seed keeps repeated renders the same.
    std::map<std::string, std::string> all = {
        {"in", in}, {"out", out}, {"verbose", "0"}, {"isaac_seed", "quillmere"}};
    for (const auto& [k, v] : env)
        all[k] = v;
    // The renderer's output is captured and dropped; whether a picture came out is judged only by
    // loadPng.
    run(envPrefix(all) + " flam3-render 2>&1");
    return loadPng(out);
}

std::string runFlam3Genome(const std::map<std::string, std::string>& env) {
    // Standard error is discarded, and the genome XML on stdout is returned for readFlam3Genome to
    // parse.
    return run(envPrefix(env) + " flam3-genome 2>/dev/null");
}

} // namespace qm::test
