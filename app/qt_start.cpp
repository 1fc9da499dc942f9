/*
 * Answers which platform plug-ins and styles Qt can find, builds the argument list for the
 * application object, and takes over Qt's messages while it starts. The watch installs WatchStart
 * as Qt's message handler, which queues ordinary messages in `held` and turns a fatal one into a
 * single line and an exit. Its destructor puts the earlier handler back and replays the queue. The
 * watch's state is global to this file, so two watches must not overlap.
 */
#include "app/qt_start.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStyleFactory>
#include <cstdlib>

namespace vevuvi {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Where Qt looks for its platform plug-ins: the folders of
// QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" under each plug-in folder
// (QT_PLUGIN_PATH's, then Qt's own).
QStringList PlatformFolders() {
  // Skipping empty parts matters for an unset variable: it would otherwise split into one empty
  // string, and an empty root would become "/platforms".
  QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& root : roots) folders << root + "/platforms";
  return folders;
}

// A plug-in's names are in its metadata, which is read without loading it.
bool HasPlatform(std::string_view name) {
  const QString wanted = FromUtf8(name);
  for (const QString& folder : PlatformFolders()) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // A file that is no Qt plug-in yields empty metadata, so its key list is empty and the
      // search goes on.
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value("MetaData").toObject();
      for (const auto key : meta.value("Keys").toArray()) {
        if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
      }
    }
  }
  return false;
}

bool HasStyle(std::string_view name) {
  return QStyleFactory::keys().contains(FromUtf8(name), Qt::CaseInsensitive);
}

// The watch's state: Qt's message handler is a plain function.
std::FILE* watchErrors = nullptr;
std::string watchCommand;
QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
  QtMsgType Type;
  QString Category, File, Function, Text;
  int Line;
};
std::vector<HeldMessage> held;

// An unset variable and an empty one both come back as "".
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The platform QT_QPA_PLATFORM names, where Qt has none such.
std::optional<std::string> MissingEnvironmentPlatform() {
  const std::string platform = Environment("QT_QPA_PLATFORM");
  if (platform.empty()) return std::nullopt;
  if (QtHasPlatforms(InstalledQt(), platform)) return std::nullopt;
  return platform;
}

void WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const auto missing = MissingEnvironmentPlatform();
    const std::string line = NoticeLine(watchCommand, NoWindowMessage(Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"),
                                                        missing ? std::optional<std::string_view>(*missing)
                                                                : std::nullopt));
    // _Exit runs no destructors and need not flush streams, so the line is flushed by hand; the
    // held messages are dropped with the process.
    std::fputs(line.c_str(), watchErrors);
    std::fflush(watchErrors);
    std::_Exit(1);
  }
  // The strings are copied because the context only lends its pointers for the length of this
  // call.
  held.push_back(HeldMessage{type, context.category, context.file, context.function, message, context.line});
}

}  // namespace

QtChoices InstalledQt() { return QtChoices{HasPlatform, HasStyle}; }

QtArguments::QtArguments(const char* program, const std::vector<std::string>& forQt) {
  strings_.emplace_back(program);
  strings_.insert(strings_.end(), forQt.begin(), forQt.end());
  // Pointers are taken only once every string is in place, since a growing vector would move them.
  // With two options the count is 3 and there are four pointers, the last one null and uncounted,
  // as in argv.
  for (std::string& s : strings_) pointers_.push_back(s.data());
  count_ = static_cast<int>(strings_.size());
  pointers_.push_back(nullptr);
}

QtStartWatch::QtStartWatch(std::string command, std::FILE* errors) {
  watchCommand = std::move(command);
  watchErrors = errors;
  held.clear();
  previousHandler = qInstallMessageHandler(WatchStart);
}

QtStartWatch::~QtStartWatch() {
  // This comes before the replay: qt_message_output calls the installed handler, and WatchStart
  // would append to `held` while it is being walked.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : held) {
    const QByteArray file = m.File.toUtf8(), function = m.Function.toUtf8(), category = m.Category.toUtf8();
    const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), m.Line,
                                     function.isEmpty() ? nullptr : function.constData(),
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(m.Type, context, m.Text);
  }
  held.clear();
}

}  // namespace vevuvi
