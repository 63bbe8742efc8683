# Developer tools that need the window layer; run them under tools/with-display.
if(TARGET quorvel_gui)
    # render-png OUT.png [LINE...]: typeset lines drawn with the real drawing surface.
    add_executable(render-png tools/RenderPng.cpp)
    target_link_libraries(render-png PRIVATE quorvel_gui)
endif()
