#include "commandline/qt/qt_start.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <cstdlib>
#include <optional>

namespace vevuvi {

namespace {

// Where Qt looks for its platform plug-ins: the folders of
// QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" under each plug-in folder
// (QT_PLUGIN_PATH's, then Qt's own).
QStringList PlatformFolders() {
  QStringList folders =
      qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& root : roots) folders << root + "/platforms";
  return folders;
}

// The watch's state: Qt's message handler is a plain function.
struct HeldMessage {
  QtMsgType Type;
  QByteArray Category, File, Function;
  int Line;
  QString Text;
};
struct Watch {
  std::string Command;
  std::function<std::string()> Why;
  std::FILE* Errors = nullptr;
  QtMessageHandler Previous = nullptr;
  std::vector<HeldMessage> Held;
};
Watch watch;

void WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(NoticeLine(watch.Command, watch.Why()).c_str(), watch.Errors);
    std::fflush(watch.Errors);
    std::_Exit(1);
  }
  watch.Held.push_back(HeldMessage{type, context.category, context.file, context.function, context.line, message});
}

const char* OrNull(const QByteArray& text) { return text.isEmpty() ? nullptr : text.constData(); }

}  // namespace

// A plug-in's names are in its metadata, read without loading it.
bool HasPlatformPlugin(std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const QString& folder : PlatformFolders()) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value("MetaData").toObject();
      for (const auto key : meta.value("Keys").toArray()) {
        if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
      }
    }
  }
  return false;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<std::string> MissingEnvironmentPlatform() {
  const std::string platform = EnvironmentValue("QT_QPA_PLATFORM");
  if (platform.empty() || QtHasPlatforms(QtChoices{HasPlatformPlugin, {}}, platform)) return std::nullopt;
  return platform;
}

QtArguments::QtArguments(const char* program, const std::vector<std::string>& forQt) {
  strings_.emplace_back(program);
  strings_.insert(strings_.end(), forQt.begin(), forQt.end());
  for (std::string& s : strings_) pointers_.push_back(s.data());
  count_ = static_cast<int>(strings_.size());
  pointers_.push_back(nullptr);
}

QtStartWatch::QtStartWatch(std::string command, std::function<std::string()> why, std::FILE* errors) {
  watch.Command = std::move(command);
  watch.Why = std::move(why);
  watch.Errors = errors;
  watch.Held.clear();
  watch.Previous = qInstallMessageHandler(WatchStart);
}

QtStartWatch::~QtStartWatch() {
  qInstallMessageHandler(watch.Previous);
  for (const HeldMessage& m : watch.Held) {
    const QMessageLogContext context(OrNull(m.File), m.Line, OrNull(m.Function), OrNull(m.Category));
    qt_message_output(m.Type, context, m.Text);
  }
  watch.Held.clear();
}

}  // namespace vevuvi
