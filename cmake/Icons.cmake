# The icon: tools/MakeIcon.cpp draws it from one shape description into the
# header the window program carries and into the desktop's icon files, at
# build time and without a display.
if(NOT TARGET quorvel_gui)
    return()
endif()
find_package(PNG REQUIRED)

add_executable(make-icon tools/MakeIcon.cpp)
target_link_libraries(make-icon PRIVATE PNG::PNG)

set(ICON_HEADER ${QUORVEL_GENERATED}/app/IconImages.h)
file(MAKE_DIRECTORY ${QUORVEL_GENERATED}/app)
add_custom_command(OUTPUT ${ICON_HEADER}
    COMMAND make-icon header ${ICON_HEADER}
    DEPENDS make-icon
    COMMENT "Drawing the program's icon"
    VERBATIM)
target_sources(quorvel_gui PRIVATE ${ICON_HEADER})

set(ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(ICON_FILES ${ICON_THEME_DIR}/scalable/apps/${QUORVEL_APP_ID}.svg)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND ICON_FILES ${ICON_THEME_DIR}/${size}x${size}/apps/${QUORVEL_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
    COMMAND make-icon icons ${ICON_THEME_DIR} ${QUORVEL_APP_ID}
    DEPENDS make-icon
    COMMENT "Drawing the desktop's icon files"
    VERBATIM)
add_custom_target(desktop-icons ALL DEPENDS ${ICON_FILES})
