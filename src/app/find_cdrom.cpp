/*
 * Prefers a mounted optical medium; otherwise asks the user for a folder, starting at /media/.
 */
#include "app/find_cdrom.h"

#include "foundation/file_io.h"
#include "platform/os.h"
#include "platform/ui.h"

namespace ombra {

std::string FindCDROM(Ui& ui, const Os& os) {
  if (std::optional<std::string> root = os.OpticalMediaRoot()) return *root;
  return WithTrailingSlash(ui.GetFolder("CDROM Drive?", "/media/").value_or(""));
}

}  // namespace ombra
