# The yardstick of bench/eval-100k.sh: the same lines through muparser.
find_package(muparser QUIET)
if(muparser_FOUND)
    add_executable(muparser-eval bench/peer/MuparserEval.cpp)
    target_link_libraries(muparser-eval PRIVATE muparser::muparser)
else()
    message(STATUS "muparser not found: the muparser peer is not built")
endif()

# The toolkit's floor for bench/startup-pixels.sh: a bare wxWidgets frame, none of our code.
if(TARGET quorvel_gui)
    add_executable(bare-frame bench/floor/BareFrame.cpp)
    target_include_directories(bare-frame SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(bare-frame PRIVATE ${wxWidgets_DEFINITIONS})
    target_compile_options(bare-frame PRIVATE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(bare-frame PRIVATE ${wxWidgets_LIBRARIES})
endif()

# One benchmark program per file: bench/<Name>.cpp links the core,
# bench/gui/<Name>.cpp links the window layer and runs under a display.
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: benchmarks are not built")
    return()
endif()

file(GLOB BENCH_SRC CONFIGURE_DEPENDS bench/*.cpp)
foreach(src ${BENCH_SRC})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE quorvel_core benchmark::benchmark_main)
endforeach()

if(TARGET quorvel_gui)
    file(GLOB GUI_BENCH_SRC CONFIGURE_DEPENDS bench/gui/*.cpp)
    foreach(src ${GUI_BENCH_SRC})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_link_libraries(${name} PRIVATE quorvel_gui benchmark::benchmark)
    endforeach()
endif()
