# The browser build (emscripten): what differs from the desktop build. scripts/web.sh configures it
# with the libraries it built (PKG_CONFIG_LIBDIR and CMAKE_PREFIX_PATH point at their prefix).
#   - a file under a service folder's web/ takes the place of the file of the same name beside it;
#   - the header-only libraries come from the system's include folders, one folder each;
#   - exceptions on at compile and link time (without them nothing catches).

# The browser build leaves out what needs processes, signals or threads of its own: the monkey,
# its crash reporter and the hang watchdog (web/MonkeyRun.cpp says so when asked for).
set(PH_WEB_LEFT_OUT "^src/app/(Monkey|MonkeyEvent|MonkeyTargets|CrashReporter|HangWatchdog)\\.cpp$")

if(EMSCRIPTEN)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # A precompiled header without its time of writing is the same file in every build, so ccache can
  # reuse the objects compiled against it.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  # emscripten's C++ library keeps the coroutine types under std::experimental; the compat header
  # puts them in std, and the compiler's note that it found them there is expected.
  list(APPEND PH_WARNINGS -Wno-deprecated-experimental-coroutine)

  # Header-only libraries: a folder of links holding only them, never all of /usr/include.
  set(PH_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
  file(MAKE_DIRECTORY ${PH_WEB_HEADERS})
  foreach(dir nlohmann glm)
    if(NOT EXISTS ${PH_WEB_HEADERS}/${dir})
      file(CREATE_LINK /usr/include/${dir} ${PH_WEB_HEADERS}/${dir} SYMBOLIC)
    endif()
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PH_WEB_HEADERS})
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm SYSTEM INTERFACE ${PH_WEB_HEADERS})
  set(nlohmann_json_FOUND TRUE)
  set(glm_FOUND TRUE)
endif()

# Replaces, in the list named `var`, each source that has a web/ twin by the twin (browser build),
# or drops the twins (desktop build).
function(ph_platform_sources var)
  set(out "")
  set(twins "")
  foreach(f ${${var}})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    if(rel MATCHES "(^|/)web/([^/]+)$")
      get_filename_component(dir ${f} DIRECTORY)
      get_filename_component(parent ${dir} DIRECTORY)
      list(APPEND twins ${parent}/${CMAKE_MATCH_2})
    endif()
  endforeach()
  foreach(f ${${var}})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    set(isTwin FALSE)
    if(rel MATCHES "(^|/)web/[^/]+$")
      set(isTwin TRUE)
    endif()
    if(EMSCRIPTEN)
      if(f IN_LIST twins OR rel MATCHES "${PH_WEB_LEFT_OUT}")
        continue()
      endif()
    elseif(isTwin)
      continue()
    endif()
    list(APPEND out ${f})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# The page's program: pethouse.js and pethouse.wasm, with pethouse.data holding the content and
# the fonts at the paths the game opens them by (cut down to what the game writes and draws), the saves' folder in IndexedDB, and the page's own start-up code (packaging/web/pre.js).
function(ph_web_program target)
  find_program(PH_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  set(fonts /usr/share/fonts/truetype)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(subset ${CMAKE_SOURCE_DIR}/scripts/web/font_subset.py)
  set(preloads "")
  set(cut "")
  foreach(font dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf noto/NotoColorEmoji.ttf)
    set(small ${CMAKE_BINARY_DIR}/fonts/${font})
    set(kind --text)
    if(font MATCHES "Emoji")
      set(kind "")
    endif()
    add_custom_command(OUTPUT ${small}
      COMMAND ${PH_SYSTEM_PYTHON} ${subset} ${kind} ${fonts}/${font} ${CMAKE_SOURCE_DIR}/assets ${small}
      DEPENDS ${subset} ${assets}
      COMMENT "Cutting ${font} down to the characters the game writes")
    list(APPEND cut ${small})
    list(APPEND preloads "SHELL:--preload-file ${small}@${fonts}/${font}")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${cut})
  add_dependencies(${target} ${target}_fonts)

  # The names start with '$', which CMake's quoting of link options mangles: a response file.
  set(rsp ${CMAKE_BINARY_DIR}/web-library-funcs.rsp)
  file(WRITE ${rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  set(pre ${CMAKE_SOURCE_DIR}/packaging/web/pre.js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
    "@${rsp}" --pre-js ${pre}
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${preloads})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre} ${cut} ${assets})
  configure_file(${CMAKE_SOURCE_DIR}/packaging/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endfunction()

# The suites that check what the browser build does differently, run under Node
# (scripts/web.sh test): the float text without the standard float forms, and query escaping.
# GoogleTest from the sources Debian ships with it.
function(ph_web_tests)
  set(gtest /usr/src/googletest/googletest)
  add_library(ph_web_gtest STATIC ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc)
  target_include_directories(ph_web_gtest SYSTEM PUBLIC ${gtest}/include PRIVATE ${gtest})
  add_executable(ph_web_tests ${CMAKE_SOURCE_DIR}/tests/platform/core/FloatCharsTest.cpp
                 ${CMAKE_SOURCE_DIR}/tests/platform/services/UrlEscapeTest.cpp)
  target_compile_options(ph_web_tests PRIVATE ${PH_WARNINGS})
  target_link_libraries(ph_web_tests PRIVATE ph_core ph_services ph_web_gtest)
  target_link_options(ph_web_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
endfunction()
