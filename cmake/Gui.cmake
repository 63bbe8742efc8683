# The window program: wxWidgets reaches only these targets, never quorvel_core.
find_package(wxWidgets REQUIRED COMPONENTS core base)

file(GLOB GUI_SRC CONFIGURE_DEPENDS
     Source/app/*.cpp Source/access/*.cpp Source/render/DrawWx.cpp Source/render/FormulaCanvas.cpp Source/render/MeasureWatch.cpp)
list(FILTER GUI_SRC EXCLUDE REGEX "/Application\\.cpp$")
if(NOT GUI_SRC)
    return()
endif()

add_library(quorvel_gui STATIC ${GUI_SRC})
target_include_directories(quorvel_gui SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
target_include_directories(quorvel_gui PUBLIC Source)
target_compile_definitions(quorvel_gui PUBLIC ${wxWidgets_DEFINITIONS})
target_compile_options(quorvel_gui PUBLIC ${wxWidgets_CXX_FLAGS})
target_link_libraries(quorvel_gui PUBLIC quorvel_core ${wxWidgets_LIBRARIES})
# wxGTK leaves a few things to be done on GTK itself: the first show of the
# window, and hearing of font and resolution changes.
if(UNIX AND NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
    target_link_libraries(quorvel_gui PUBLIC PkgConfig::GTK3)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/Source/app/Application.cpp)
    add_executable(quorvel Source/app/Application.cpp)
    target_link_libraries(quorvel PRIVATE quorvel_gui)
endif()

# GUI tests run under Xvfb when there is no display.
file(GLOB GUI_TEST_SRC CONFIGURE_DEPENDS
     tests/app/*.cpp tests/render/DrawWx*.cpp tests/render/FormulaCanvas*.cpp)
if(GUI_TEST_SRC)
    add_executable(quorvel_gui_tests ${GUI_TEST_SRC})
    target_include_directories(quorvel_gui_tests PRIVATE tests)
    target_link_libraries(quorvel_gui_tests PRIVATE quorvel_gui GTest::gtest)
    add_test(NAME gui COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display $<TARGET_FILE:quorvel_gui_tests>)
    # The same tests again with windows placed and decorated by a window manager,
    # and the window place tests each alone, the main window being the first
    # window of the program as it is in the program.
    add_test(NAME gui-window-manager
             COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display --window-manager $<TARGET_FILE:quorvel_gui_tests>)
    foreach(PLACE_TEST SavedPlaceIsKept PlacesOffTheDisplayAreBroughtOntoIt)
        add_test(NAME gui-window-manager-${PLACE_TEST}
                 COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display --window-manager $<TARGET_FILE:quorvel_gui_tests>
                         --gtest_filter=WindowPlace.${PLACE_TEST})
    endforeach()
endif()

# A seeded stream of random user actions on the window (QUORVEL_RANDOM_SEED,
# QUORVEL_RANDOM_EVENTS); GTK and fontconfig keep memory to the end by design.
add_executable(quorvel_random_run tests/random/RandomRunTest.cpp tests/app/GuiTestMain.cpp)
target_include_directories(quorvel_random_run PRIVATE tests)
target_link_libraries(quorvel_random_run PRIVATE quorvel_gui GTest::gtest)
add_test(NAME random-run COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display $<TARGET_FILE:quorvel_random_run>)
set_tests_properties(random-run PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# Opens the window, enters a few lines and saves a picture of it (tools/screenshot.sh).
add_executable(quorvel_screenshot EXCLUDE_FROM_ALL tools/Screenshot.cpp)
target_link_libraries(quorvel_screenshot PRIVATE quorvel_gui)

# The window as a screen reader reads it: the program runs as its own process
# and the test reads its accessible tree over the accessibility bus (libatspi),
# under a private session bus. Without the buses the tests are skipped.
pkg_check_modules(ATSPI IMPORTED_TARGET atspi-2 gobject-2.0)
if(ATSPI_FOUND)
    add_executable(quorvel_access_driver tests/access/AccessDriver.cpp)
    target_link_libraries(quorvel_access_driver PRIVATE quorvel_gui)
    add_executable(quorvel_access_tests tests/access/AccessTreeTest.cpp)
    target_include_directories(quorvel_access_tests PRIVATE tests)
    target_compile_definitions(quorvel_access_tests
                               PRIVATE QUORVEL_ACCESS_DRIVER="$<TARGET_FILE:quorvel_access_driver>")
    target_link_libraries(quorvel_access_tests PRIVATE PkgConfig::ATSPI GTest::gtest GTest::gtest_main)
    add_dependencies(quorvel_access_tests quorvel_access_driver)
    add_test(NAME access COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display
                                 ${CMAKE_SOURCE_DIR}/tools/with-accessibility-bus $<TARGET_FILE:quorvel_access_tests>)
    set_tests_properties(access PROPERTIES SKIP_RETURN_CODE 77)
endif()
if(TARGET quorvel_gui_tests)
    # The whole window suite again with a screen reader's buses running.
    add_test(NAME gui-accessibility-bus
             COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display ${CMAKE_SOURCE_DIR}/tools/with-accessibility-bus
                     $<TARGET_FILE:quorvel_gui_tests>)
    set_tests_properties(gui-accessibility-bus PROPERTIES SKIP_RETURN_CODE 77)
endif()
if(TARGET quorvel_gui_tests)
    # Style System under a dark desktop theme, which GTK takes from the environment at start.
    add_test(NAME gui-dark-theme
             COMMAND ${CMAKE_SOURCE_DIR}/tools/with-display $<TARGET_FILE:quorvel_gui_tests>
                     --gtest_filter=SystemStyle.*:Commands.StylesRepaintTheCanvasAtOnce)
    set_tests_properties(gui-dark-theme PROPERTIES ENVIRONMENT "GTK_THEME=Adwaita:dark")
endif()
