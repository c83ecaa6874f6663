# The browser build (emcmake): the game as WebAssembly, a page and its install files in
# KICLASH_WEB_SITE (index.html, kiclash.js/.wasm/.data, manifest, icons, service worker).
# No threads: every job the desktop runs on a worker runs on the frame loop here.
set(KICLASH_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the browser build's site goes")

# The libraries are built without threads and static only: name their targets as the desktop does.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# libc++ 13 keeps coroutines under std::experimental.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Every byte is downloaded before the first frame: the game is built for size, whole (link-time
# optimisation), without exceptions (JSON is read by the parser's non-throwing entry).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-fno-exceptions -flto)
add_link_options(-fno-exceptions -flto)

add_library(platform_web STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/WebPage.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserDevice.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserHaptics.cpp)
target_include_directories(platform_web PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The fonts keep only the glyphs the game can draw (Latin-1 and common punctuation), in TrueType
# outlines, with none of what this build's FreeType and SDL_ttf never read (scripts/web-font).
set(KICLASH_WEB_GLYPHS "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,U+25B2-25BC,U+2605,U+2713,U+2715")
set(KICLASH_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(subset_fonts)
foreach(font InterDisplay-BlackItalic.otf Inter-Bold.otf)
  set(source /usr/share/fonts/opentype/inter/${font})
  add_custom_command(OUTPUT ${KICLASH_WEB_FONTS}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KICLASH_WEB_FONTS}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-font ${source} ${KICLASH_WEB_FONTS}/${font}
            ${KICLASH_WEB_GLYPHS}
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/scripts/web-font VERBATIM)
  list(APPEND subset_fonts ${KICLASH_WEB_FONTS}/${font})
endforeach()
add_custom_target(web_fonts DEPENDS ${subset_fonts})

function(kiclash_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
  set(fonts ${KICLASH_WEB_FONTS})
  add_dependencies(${target} web_fonts)
  target_link_libraries(${target} PRIVATE platform_web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KICLASH_WEB_SITE} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sMALLOC=emmalloc
    -sINITIAL_MEMORY=64MB
    -sTOTAL_STACK=1MB
    # The page makes the WebGL context while the code downloads (page.js).
    -sGL_PREINITIALIZED_CONTEXT=1
    # SDL's browser audio calls two JS helpers the library does not pull in itself.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-funcs.json
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,FS,addRunDependency,removeRunDependency]"
    -lidbfs.js
    "SHELL:--pre-js ${page}/page.js"
    "SHELL:--pre-js ${page}/phone.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sprites@/game/assets/sprites"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data"
    "SHELL:--preload-file ${fonts}/InterDisplay-BlackItalic.otf@/game/assets/fonts/InterDisplay-BlackItalic.otf"
    "SHELL:--preload-file ${fonts}/Inter-Bold.otf@/game/assets/fonts/Inter-Bold.otf"
    "SHELL:--exclude-file *.md")
  # The packed files too: a redrawn sprite or a changed catalogue packs the data again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg ${CMAKE_SOURCE_DIR}/data/*.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/page.js ${page}/phone.js ${page}/index.html
               ${page}/sw.js ${page}/icon.svg ${CMAKE_SOURCE_DIR}/scripts/web-site ${subset_fonts} ${packed})
  # The page, the install files and the service worker that names every file of this build.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-site ${page} ${KICLASH_WEB_SITE}
    VERBATIM)
endfunction()

# The browser tests: headless Chromium drives the built site; each case is its own test.
enable_testing()
set(KICLASH_WEB_SHOTS "${CMAKE_SOURCE_DIR}/build/web-shots" CACHE PATH "the browser tests' screenshots")
foreach(case home_phone home_tablet portrait_phone daily_claim_kept save_retried second_tab battle_two_fingers
        rewarded_video reload_with_reward_open reload_with_victory_reward_open slow_device hidden_pauses offline_start
        first_visit_once compressed_responses update_every_file storage_refused gamepad_and_haptics)
  add_test(NAME web_${case}
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/test_web.py ${KICLASH_WEB_SITE}
                   ${KICLASH_WEB_SHOTS} ${case})
  set_tests_properties(web_${case} PROPERTIES TIMEOUT 600)
endforeach()
# The cut of a face, on faces made by the test: TrueType or CFF, the glyphs asked for, no hinting.
add_test(NAME web_font_cut COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/test_font_cut.py)
# The phone app's cases: back, quit, the wake lock, saves, the update prompt, battery, sound, install.
foreach(case back_stays quit_returns wake_lock save_round_trip bad_saves_refused update_prompt
        sharp_and_battery_saver rest sound_on_touch_end install_offered)
  add_test(NAME web_phone_${case}
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/test_phone.py ${KICLASH_WEB_SITE}
                   ${KICLASH_WEB_SHOTS} ${case})
  set_tests_properties(web_phone_${case} PROPERTIES TIMEOUT 600)
endforeach()
