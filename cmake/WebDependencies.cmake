# The browser build's libraries: built by scripts/web-deps into one prefix
# (GD_WEB_DEPS), under the names the native build's packages give them, so
# the engine's and the game's link lines are the same in both builds.
set(GD_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps)")
if(NOT EXISTS "${GD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "GD_WEB_DEPS must name a prefix built by scripts/web-deps (got \"${GD_WEB_DEPS}\")")
endif()
if(NOT GD_PREBUILT_ASSETS)
  message(FATAL_ERROR "The browser build packs an asset root generated natively: set GD_PREBUILT_ASSETS")
endif()

function(gd_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEPENDS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${arg_LIBS})
    list(APPEND files "${GD_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set(includes "${GD_WEB_DEPS}/include")
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${GD_WEB_DEPS}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${files};${arg_DEPENDS}")
endfunction()

gd_web_library(PkgConfig::ZLIB LIBS z)
gd_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
gd_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES SDL2 DEPENDS PkgConfig::SDL2)
gd_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES SDL2 DEPENDS PkgConfig::SDL2)
gd_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2 DEPENDS PkgConfig::SDL2)
gd_web_library(PkgConfig::PNG LIBS png16 DEPENDS PkgConfig::ZLIB)
gd_web_library(PkgConfig::TINYXML2 LIBS tinyxml2)
gd_web_library(SQLite::SQLite3 LIBS sqlite3)
gd_web_library(nlohmann_json::nlohmann_json)
# Nothing runs on a second thread in the browser; the engine still names the
# target it links natively.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
