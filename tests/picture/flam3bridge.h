#pragma once
// The field's renderer as a reference for tests: a flame written as flam3 reads it, rendered by
// flam3-render, and flam3-genome's random genomes read back into a flame. The reading covers what
// flam3-genome writes (flame and xform attributes, <finalxform>, <color> entries), no more.

#include "flame/flame.h"
#include "picture/imagecompare.h"

#include <map>
#include <optional>
#include <string>

namespace qm::test {

bool haveFlam3Tools(); // flam3-render and flam3-genome are on the PATH

// The flame as one flam3 file, every setting written out.
std::string flam3Xml(const flame::Flame& flame);

// The first flame of a flam3 file, or nothing with the reason in `why` (a variation the table lacks,
// an element not understood).
std::optional<flame::Flame> readFlam3Genome(const std::string& xml, std::string* why);

// flam3-render's picture of `flame` (extra environment such as earlyclip=1 in `env`), or nothing.
std::optional<RgbImage> renderWithFlam3(const flame::Flame& flame, const std::string& workName,
                                        const std::map<std::string, std::string>& env = {});

// flam3-genome's output for the environment `env` (random=1, seed=..., use_vars=...).
std::string runFlam3Genome(const std::map<std::string, std::string>& env);

// A scratch folder for the files of one test run.
std::string scratchDir();

} // namespace qm::test
