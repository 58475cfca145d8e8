// loomwright-cli: the command-line tool. It links no Qt Gui, so that it starts
// fast; the commands that paint (map --svg, report) are handed whole to
// loomwright-cli-paint, installed beside it or in ../lib/loomwright.
#include "cli/cli_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <unistd.h>
#endif

namespace {

// The arguments exactly as the tool received them, for the hand-over.
std::vector<char*> Original_Argv;

QString Paint_Helper()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("loomwright-cli-paint.exe");
#else
    const QString name = QStringLiteral("loomwright-cli-paint");
#endif
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {dir.filePath(name), dir.filePath(QStringLiteral("../lib/loomwright/") + name)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

int Hand_Over(const QStringList& args, lw::cli::CliIO& io)
{
    const QString helper = Paint_Helper();
    if (helper.isEmpty()) {
        io.err << "loomwright-cli: " << args.value(0)
               << " needs loomwright-cli-paint, which is not installed beside the tool\n";
        return 2;
    }
    io.out.flush();
    io.err.flush();
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    const int code = QProcess::execute(helper, args);
    if (code >= 0)
        return code;
    io.err << "loomwright-cli: cannot run " << QDir::toNativeSeparators(helper) << "\n";
    return 2;
#else
    // The helper takes this process's place: the same streams, the same
    // process for whoever waits for it, and its exit code is the tool's.
    const QByteArray path = QFile::encodeName(helper);
    Original_Argv[0] = const_cast<char*>(path.constData());
    ::execv(path.constData(), Original_Argv.data());
    io.err << "loomwright-cli: cannot run " << helper << ": " << std::strerror(errno) << "\n";
    return 2;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    Original_Argv.assign(argv, argv + argc);
    Original_Argv.push_back(nullptr);
    QCoreApplication app(argc, argv);
    lw::cli::Set_Paint_Hand_Over(Hand_Over);
    return lw::cli::Run_On_Standard_Streams(QCoreApplication::arguments().mid(1));
}
