/*
 * Entry point of quillmere-render. Help and version text goes to standard output with the success
 * code. A usage error goes to standard error with the usage code. Otherwise the render job runs on
 * the standard streams, told whether standard error is a terminal so it can decide to draw a
 * progress bar.
 */
#include "cli/renderjob.h"
#include "cli/renderoptions.h"

#include <QCoreApplication>

#include <iostream>

#include <unistd.h>

// A core application only, for the command line's arguments and names: nothing here needs a display.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmere-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));

    const qm::cli::ParsedCommandLine parsed = qm::cli::parseCommandLine(QCoreApplication::arguments());
    switch (parsed.action) {
    case qm::cli::ParsedCommandLine::Action::Help:
    case qm::cli::ParsedCommandLine::Action::Version:
        std::cout << parsed.text.toLocal8Bit().toStdString();
        return qm::cli::kExitOk;
    case qm::cli::ParsedCommandLine::Action::Usage:
        std::cerr << parsed.text.toLocal8Bit().toStdString() << "\n";
        return qm::cli::kExitUsage;
    case qm::cli::ParsedCommandLine::Action::Render:
        break;
    }
    return qm::cli::runRenderJob(parsed.options, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
