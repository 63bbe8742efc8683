# Who the program is: the one version from project() in CMakeLists.txt, the
# application id that names its desktop files, and the date of this release.
set(QUORVEL_APP_ID org.quorvel.Quorvel)
set(QUORVEL_HOMEPAGE https://quorvel.example.org)
set(QUORVEL_RELEASE_DATE 2026-12-15)      # change with the version
# No licence has been chosen for the project yet: all rights reserved.
set(QUORVEL_LICENSE LicenseRef-proprietary)

# The manual pages want the date written out: "December 15, 2026".
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _date "${QUORVEL_RELEASE_DATE}")
set(_months January February March April May June July August September October November December)
math(EXPR _month "${CMAKE_MATCH_2} - 1")
math(EXPR _day "${CMAKE_MATCH_3}")
list(GET _months ${_month} _month_name)
set(QUORVEL_RELEASE_DATE_LONG "${_month_name} ${_day}, ${CMAKE_MATCH_1}")

# The version for every program that prints it.
set(QUORVEL_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/Version.h.in ${QUORVEL_GENERATED}/QuorvelVersion.h @ONLY)
target_include_directories(quorvel_core PUBLIC ${QUORVEL_GENERATED})
