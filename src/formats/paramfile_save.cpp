// Writing a parameter file: the text, saved so that a failure never costs the user the file they had.
#include "formats/paramfile.h"

#include "platform/fileio.h"

namespace qm {

Result<void> saveParams(const std::string& path, std::span<const Point> points) {
    return writeFile(path, formatParams(points));
}

} // namespace qm
