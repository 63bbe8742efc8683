# libFuzzer targets, built by clang in a build folder of their own (make fuzz):
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVEL_FUZZ=ON
# Everything there, the core included, carries the fuzzer's coverage and the
# address and undefined-behaviour sanitizers (see CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
endif()

# fuzz/<Name>Fuzz.cpp becomes fuzz_<name>; its seeds are in fuzz/corpus/<name>.
foreach(pair Session:session Settings:settings LineReader:line_reader)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    add_executable(fuzz_${name} fuzz/${source}Fuzz.cpp)
    target_include_directories(fuzz_${name} PRIVATE fuzz)
    target_link_libraries(fuzz_${name} PRIVATE quorvel_core quorvel_eval_input)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
