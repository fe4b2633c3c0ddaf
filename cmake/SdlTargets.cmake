# SDL2 and its companion libraries as imported targets, found once for every folder that
# includes this file: PkgConfig::SDL2, PkgConfig::SDL2_image, PkgConfig::SDL2_ttf,
# PkgConfig::SDL2_mixer.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(SDL2_image REQUIRED IMPORTED_TARGET GLOBAL SDL2_image)
pkg_check_modules(SDL2_ttf REQUIRED IMPORTED_TARGET GLOBAL SDL2_ttf)
pkg_check_modules(SDL2_mixer REQUIRED IMPORTED_TARGET GLOBAL SDL2_mixer)
