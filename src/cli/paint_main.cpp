// loomwright-cli-paint: the whole command-line tool with the painting commands
// (map --svg, report), which need Qt Gui. loomwright-cli hands those commands
// over to it; it runs any other command as well.
#include "cli/cli_io.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// The offscreen platform's remark about a missing runtime folder is no concern
// of a tool that opens no window; every other message goes to stderr as usual.
QtMessageHandler Previous_Handler = nullptr;

void Quiet_Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    Previous_Handler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The commands that paint need the graphics platform, but never a window:
    // without a platform named, they use the offscreen one, so that they run
    // on a machine without a display.
    std::unique_ptr<QCoreApplication> app;
    if (lw::cli::Needs_Painting(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        Previous_Handler = qInstallMessageHandler(Quiet_Handler);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return lw::cli::Run_On_Standard_Streams(QCoreApplication::arguments().mid(1));
}
