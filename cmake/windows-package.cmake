# The Windows zip, hangarwright-VERSION-windows-x86_64.zip: the program, a note for players and
# the licence side by side in one folder. Built by
#   cmake --preset windows && cmake --build --preset windows &&
#   cpack --config build/windows/CPackConfig.cmake -B build/windows/package
install(TARGETS hangarwright RUNTIME DESTINATION .)

# The players' note with its version, and the licence, with Windows line ends, so any editor
# there shows their lines; .txt, so a double-click opens them.
file(READ ${PROJECT_SOURCE_DIR}/windows/README-Windows.txt hw_note)
string(CONFIGURE "${hw_note}" hw_note @ONLY)
string(REPLACE "\n" "\r\n" hw_note "${hw_note}")
file(WRITE ${PROJECT_BINARY_DIR}/README-Windows.txt "${hw_note}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE hw_licence)
string(REPLACE "\n" "\r\n" hw_licence "${hw_licence}")
file(WRITE ${PROJECT_BINARY_DIR}/LICENSE.txt "${hw_licence}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/windows/README-Windows.txt ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PROJECT_BINARY_DIR}/README-Windows.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME hangarwright-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
