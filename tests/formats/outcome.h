#pragma once
// A parameter-file read flattened into one value, so that a table of cases can name what each read
// should come to in a line.

#include "formats/paramfile.h"

#include <string>
#include <vector>

namespace qm::testing {

struct LoadOutcome {
    enum class Status { Loaded, Unchanged, IoFailed, BadCount };
    Status status = Status::Unchanged;
    std::vector<Point> points;
    int errorCode = 0;   // the I/O code when IoFailed
    int count = 0;       // the points read when BadCount
    std::string message; // the user's sentence without its full stop, when IoFailed

    explicit LoadOutcome(const Result<ParamsRead>& read) {
        if (read.ok()) {
            status = read.value() ? Status::Loaded : Status::Unchanged;
            if (read.value()) points = *read.value();
            return;
        }
        const Error& e = read.error();
        status = e.kind() == Error::Kind::PointCount ? Status::BadCount : Status::IoFailed;
        (status == Status::BadCount ? count : errorCode) = e.code();
        message = e.sentence();
        if (!message.empty() && message.back() == '.') message.pop_back();
    }
};

} // namespace qm::testing
