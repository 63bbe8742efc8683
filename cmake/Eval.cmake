# quorvel-eval: the engine on the terminal, and its tests run the built program.
# On a terminal it reads lines through libedit's line editor.
find_path(LIBEDIT_INCLUDE_DIR histedit.h)
find_library(LIBEDIT_LIBRARY edit)
if(NOT LIBEDIT_INCLUDE_DIR OR NOT LIBEDIT_LIBRARY)
    message(FATAL_ERROR "libedit not found: install libedit-dev (make deps does)")
endif()
add_executable(quorvel-eval eval/Main.cpp eval/LineInput.cpp)
target_include_directories(quorvel-eval PRIVATE ${LIBEDIT_INCLUDE_DIR})
target_link_libraries(quorvel-eval PRIVATE quorvel_core ${LIBEDIT_LIBRARY})

file(GLOB EVAL_TEST_SRC CONFIGURE_DEPENDS tests/eval/*.cpp)
if(EVAL_TEST_SRC)
    add_executable(quorvel_eval_tests ${EVAL_TEST_SRC})
    target_include_directories(quorvel_eval_tests PRIVATE tests)
    target_link_libraries(quorvel_eval_tests PRIVATE GTest::gtest GTest::gtest_main util)
    target_compile_definitions(quorvel_eval_tests PRIVATE
        QUORVEL_EVAL_PATH="$<TARGET_FILE:quorvel-eval>")
    add_dependencies(quorvel_eval_tests quorvel-eval)
    add_test(NAME eval COMMAND quorvel_eval_tests)
endif()
