#include "editor/history.h"

namespace qm {

template class BasicHistory<Table>;

} // namespace qm
