#pragma once
// The root folder of the CD-ROM holding the images: the first mounted optical
// medium, else a folder the user names; empty when the user cancels.

#include <string>

namespace ombra {

class Os;
class Ui;

std::string FindCDROM(Ui& ui, const Os& os);

}  // namespace ombra
