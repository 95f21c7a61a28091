// The product folders. With $QUARVEL_ROOT set every folder lies below it;
// otherwise settings go to $XDG_CONFIG_HOME (~/.config), program data and
// icons lie beside the installed library and the temporary root is a
// private folder of the user in $TMPDIR (/tmp). Paths are Shift-JIS, built
// with '/', without a trailing '/'.
#pragma once
#include <cstdint>
#include <string>

class TarnixIni {
 public:
  enum : uint32_t {
    kProgramFolder = 0x10003,   // program data (schema files)
    kSettingsFolder = 0x10004,  // the user's settings
    kIconFolder = 0x10005,      // tool and plot icons
  };

  // The folder of a product folder number; empty for an unknown number.
  // The folder is not created.
  static std::string GetTarnixPath(uint32_t folder);

  // The temporary root, created (mode 0700) when missing. Outside
  // $QUARVEL_ROOT it is "$TMPDIR/quarvel-<uid>", used only when it is a
  // real folder of the user that no one else can write to; empty when no
  // such folder can be had.
  static std::string GetTarnixTempRootPath();
};
