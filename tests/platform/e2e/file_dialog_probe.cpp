// Shows the save dialog with the initial path given as its argument and prints
// the chosen path and the locale GTK left, each on a line of its own. It then
// waits until its standard input ends, so that a test can look at the screen
// after the dialog returned.
//
// Given a second argument, it also keeps the dialog's state in that file while
// the dialog is shown, so that a test that drives the dialog can wait for each
// key to have been handled: whether the dialog is the active window, whether
// keys go to its name entry, the text in the entry, and whether the entry has
// settled after its last change.
#include <gtk/gtk.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/file_dialog.h"

namespace {

constexpr const char* kTitle = "Save Pattern...";

GtkWindow* ShownDialog() {
  GList* windows = gtk_window_list_toplevels();
  GList* chooser = g_list_find_custom(windows, nullptr, [](gconstpointer window, gconstpointer) {
    return GTK_IS_FILE_CHOOSER(window) ? 0 : 1;
  });
  GtkWindow* dialog = chooser ? GTK_WINDOW(chooser->data) : nullptr;
  g_list_free(windows);
  return dialog;
}

// Whether a pop-up window other than a tooltip is shown: the name entry's list
// of completions, which takes the keys while it is shown.
bool CompletionsShown() {
  GList* windows = gtk_window_list_toplevels();
  bool shown = false;
  for (GList* at = windows; at != nullptr; at = at->next) {
    GtkWindow* window = GTK_WINDOW(at->data);
    shown = shown || (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
                      gtk_widget_get_visible(GTK_WIDGET(window)) &&
                      std::string(G_OBJECT_TYPE_NAME(window)) != "GtkTooltipWindow");
  }
  g_list_free(windows);
  return shown;
}

// The entry completes a name only a moment after it last changed (GTK waits
// 100 ms), and then shows or hides its completions, which take the keys while
// shown. The dialog has settled once neither has changed for a while longer,
// as seen from the dialog's own main loop, which also runs GTK's completion:
// a busy machine holds up both alike.
constexpr gint64 kSettledMicroseconds = 300000;

struct EntryState {
  std::string name;
  bool completionsShown = false;
  gint64 since = 0;
};

std::string DialogState(GtkWindow* dialog, EntryState& last) {
  const bool active = gtk_window_is_active(dialog);
  const bool inEntry = active && GTK_IS_ENTRY(gtk_window_get_focus(dialog));
  gchar* currentName = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog));
  const std::string name = currentName ? currentName : "";
  g_free(currentName);
  const bool completionsShown = CompletionsShown();
  const gint64 now = g_get_monotonic_time();
  if (name != last.name || completionsShown != last.completionsShown || last.since == 0) {
    last = {name, completionsShown, now};
  }
  const bool settled = now - last.since >= kSettledMicroseconds;
  return std::string("active: ") + (active ? "yes" : "no") + "\nfocus in name entry: " + (inEntry ? "yes" : "no") +
         "\nname: " + name + "\nsettled: " + (settled ? "yes" : "no") + "\n";
}

// Replaces the file whole, so that a reader never meets half a state.
gboolean KeepState(gpointer file) {
  static EntryState last;
  GtkWindow* dialog = ShownDialog();
  if (dialog == nullptr) return G_SOURCE_CONTINUE;
  const std::filesystem::path path(static_cast<const char*>(file));
  const std::filesystem::path written = path.string() + ".new";
  std::ofstream(written) << DialogState(dialog, last);
  std::error_code ignored;  // the next round tries again
  std::filesystem::rename(written, path, ignored);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: file_dialog_probe INITIAL-PATH [STATE-FILE]\n", stderr);
    return 2;
  }
  if (argc == 3) g_timeout_add(20, KeepState, argv[2]);
  const std::string path = platform::ShowFileDialog(kTitle, ".png - portable network graphic:png",
                                                    platform::FileDialogMode::Save, argv[1]);
  std::printf("chosen: %s\nlocale: %s\n", path.c_str(), std::setlocale(LC_ALL, nullptr));
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
