// The painting part of the command-line tool: registers the commands that
// need Qt Gui wherever this file is linked (loomwright-cli-paint, the tests).
#include "cli/cli_io.h"

#include "knx_access/memory_map_picture.h"

#include <QGuiApplication>

namespace lw::cli {

int Paint_Report(const QStringList& args, CliIO& io);

namespace {

QString Map_Svg(const Memory_Map& map, const ProgramState& state, const QString& file)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("--svg needs the graphics platform (QT_QPA_PLATFORM=offscreen)");
    return Write_Memory_Map_Svg(map, state, file);
}

[[maybe_unused]] const bool Registered = [] {
    Register_Paint_Commands({Paint_Report, Map_Svg});
    return true;
}();

} // namespace

} // namespace lw::cli
