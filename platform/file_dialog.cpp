#include "platform/file_dialog.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/program.h"

namespace platform {
namespace {

// GTK starts only when a dialog is first shown, and must not set the locale:
// number parsing and printing elsewhere rely on the "C" locale.
bool StartGtkOnce() {
  static const bool started = [] {
    gtk_disable_setlocale();
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

void SetMode(GtkFileChooser* chooser, FileDialogMode mode) {
  switch (mode) {
    case FileDialogMode::Save:
      gtk_file_chooser_set_action(chooser, GTK_FILE_CHOOSER_ACTION_SAVE);
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      gtk_dialog_add_button(GTK_DIALOG(chooser), "_Save", GTK_RESPONSE_ACCEPT);
      break;
  }
}

void AddFilter(GtkFileChooser* chooser, std::string_view filterText) {
  const FileFilter filter = ParseFileFilter(filterText);
  GtkFileFilter* gtkFilter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtkFilter, filter.description.c_str());
  gtk_file_filter_add_pattern(gtkFilter, ExtensionPattern(filter.extension).c_str());
  gtk_file_chooser_add_filter(chooser, gtkFilter);
}

void StartAt(GtkFileChooser* chooser, std::string_view initialPath) {
  const InitialPath start = SplitInitialPath(initialPath);
  if (!start.folder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, FolderToOpen(start.folder, WorkingDirectory()).c_str());
  }
  gtk_file_chooser_set_current_name(chooser, start.fileName.c_str());
}

GtkWidget* NewDialog(std::string_view title, std::string_view filter, FileDialogMode mode,
                     std::string_view initialPath) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(std::string(title).c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN,
                                                  "_Cancel", GTK_RESPONSE_CANCEL, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  SetMode(chooser, mode);
  AddFilter(chooser, filter);
  StartAt(chooser, initialPath);
  // It belongs to no GTK window, so it keeps itself in front of the program's window.
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  return dialog;
}

std::string ChosenPath(GtkFileChooser* chooser) {
  gchar* chosen = gtk_file_chooser_get_filename(chooser);
  std::string path = chosen ? chosen : "";
  g_free(chosen);
  return path;
}

// Lets GTK unmap the dialog and waits until the display has done so, so that
// the program's own window is not drawn beneath a dialog still on screen.
void LetDialogDisappear() {
  while (gtk_events_pending()) gtk_main_iteration();
  gdk_display_sync(gdk_display_get_default());
}

// The caller's wait, every frame of 50 a second, from GTK's own loop.
constexpr guint kWaitingIntervalMs = 20;

gboolean CallWhileWaiting(gpointer whileWaiting) {
  (*static_cast<const std::function<void()>*>(whileWaiting))();
  return G_SOURCE_CONTINUE;
}

// Runs the dialog, calling whileWaiting, when given, from GTK's loop until it ends.
bool RunDialog(GtkDialog* dialog, const std::function<void()>& whileWaiting) {
  const guint waiting =
      whileWaiting ? g_timeout_add(kWaitingIntervalMs, CallWhileWaiting, const_cast<std::function<void()>*>(&whileWaiting))
                   : 0;
  const bool accepted = gtk_dialog_run(dialog) == GTK_RESPONSE_ACCEPT;
  if (waiting != 0) g_source_remove(waiting);
  return accepted;
}

}  // namespace

std::string ShowFileDialog(std::string_view title, std::string_view filter, FileDialogMode mode,
                           std::string_view initialPath, const std::function<void()>& whileWaiting) {
  if (!StartGtkOnce()) RaiseRuntimeError("cannot show the file dialog: GTK cannot open the display");
  GtkWidget* dialog = NewDialog(title, filter, mode, initialPath);
  const bool accepted = RunDialog(GTK_DIALOG(dialog), whileWaiting);
  const std::string path = accepted ? ChosenPath(GTK_FILE_CHOOSER(dialog)) : "";
  gtk_widget_destroy(dialog);
  LetDialogDisappear();
  return path;
}

FileFilter ParseFileFilter(std::string_view filter) {
  const auto colon = filter.find(':');
  if (colon == std::string_view::npos) return {std::string(filter), ""};
  return {std::string(filter.substr(0, colon)), std::string(filter.substr(colon + 1))};
}

std::string ExtensionPattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    const unsigned char letter = static_cast<unsigned char>(c);
    if (std::isalpha(letter)) {
      pattern += {'[', static_cast<char>(std::tolower(letter)), static_cast<char>(std::toupper(letter)), ']'};
    } else {
      pattern += c;
    }
  }
  return pattern;
}

InitialPath SplitInitialPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::string FolderToOpen(const std::string& folder, const std::string& fallback) {
  struct stat status {};
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? folder : fallback;
}

std::string WorkingDirectory() {
  std::error_code error;
  return std::filesystem::current_path(error).generic_string();
}

}  // namespace platform
