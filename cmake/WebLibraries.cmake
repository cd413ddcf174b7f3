# The browser build's libraries: static archives built for WebAssembly by scripts/web-deps into
# UPSHOT_WEB_PREFIX. They get the same target names as the desktop build's packages, so the rest
# of the build does not care which it links.
set(UPSHOT_WEB_PREFIX "$ENV{UPSHOT_WEB_PREFIX}" CACHE PATH "Where scripts/web-deps installed the browser libraries")
if(NOT EXISTS "${UPSHOT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in \"${UPSHOT_WEB_PREFIX}\": run scripts/web-deps (scripts/web does)")
endif()

# upshot_web_library(TARGET ARCHIVES a b ... [INCLUDES dir ...] [DEPS target ...])
function(upshot_web_library target)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(links "")
  foreach(archive ${ARG_ARCHIVES})
    list(APPEND links "${UPSHOT_WEB_PREFIX}/lib/lib${archive}.a")
  endforeach()
  list(APPEND links ${ARG_DEPS})
  set(includes "${UPSHOT_WEB_PREFIX}/include")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes "${UPSHOT_WEB_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${links}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

upshot_web_library(SDL2::SDL2 ARCHIVES SDL2 INCLUDES SDL2)
upshot_web_library(SDL2_ttf::SDL2_ttf ARCHIVES SDL2_ttf harfbuzz freetype DEPS SDL2::SDL2)
upshot_web_library(SDL2_image::SDL2_image ARCHIVES SDL2_image png16 z DEPS SDL2::SDL2)
upshot_web_library(SDL2_mixer::SDL2_mixer ARCHIVES SDL2_mixer vorbisfile vorbis ogg DEPS SDL2::SDL2)
upshot_web_library(box2d::box2d ARCHIVES box2d)
upshot_web_library(fmt::fmt ARCHIVES fmt)
upshot_web_library(nlohmann_json::nlohmann_json)
upshot_web_library(CLI11::CLI11)
upshot_web_library(PkgConfig::FFMPEG ARCHIVES avformat avcodec swscale avutil)
