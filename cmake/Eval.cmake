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

# The bounded line reader, shared with its unit tests and its fuzz target.
add_library(quorvel_eval_input STATIC eval/LineReader.cpp)
target_include_directories(quorvel_eval_input PUBLIC eval)
target_link_libraries(quorvel-eval PRIVATE quorvel_eval_input)

file(GLOB EVAL_TEST_SRC CONFIGURE_DEPENDS tests/eval/*.cpp)
if(EVAL_TEST_SRC)
    add_executable(quorvel_eval_tests ${EVAL_TEST_SRC})
    target_include_directories(quorvel_eval_tests PRIVATE tests)
    target_link_libraries(quorvel_eval_tests PRIVATE GTest::gtest GTest::gtest_main util)
    target_compile_definitions(quorvel_eval_tests PRIVATE
        QUORVEL_EVAL_PATH="$<TARGET_FILE:quorvel-eval>" QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(quorvel_eval_tests quorvel-eval)
    target_link_libraries(quorvel_eval_tests PRIVATE quorvel_eval_input)
    # The bounds of the hard inputs hold for an optimised build; sanitizers
    # reserve far more address space and slow every step.
    if(QUORVEL_SANITIZE OR QUORVEL_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_definitions(quorvel_eval_tests PRIVATE QUORVEL_EVAL_CPU_SECONDS=60 QUORVEL_EVAL_MEMORY_MIB=0)
    else()
        target_compile_definitions(quorvel_eval_tests PRIVATE QUORVEL_EVAL_CPU_SECONDS=1 QUORVEL_EVAL_MEMORY_MIB=256)
    endif()
    add_test(NAME eval COMMAND quorvel_eval_tests)
    set_tests_properties(eval PROPERTIES TIMEOUT 600)
endif()
