# The Windows release, included by share/CMakeLists.txt on WIN32: `cpack` in
# the cross-built tree writes orbitviewers-VERSION-win64.zip, one folder of
# that name holding the three programs, README.txt and LICENSE.txt.
set(WINDOWS_ZIP_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)  # the zip's and its folder's name
set(WINDOWS_README README.txt)    # the README's name in the zip
set(WINDOWS_LICENSE LICENSE.txt)  # the licence's name in the zip

# The README for Windows users, written from the facts as the Debian
# package's is, from a template of its own; then as the zip holds it: CRLF
# line endings and a byte-order mark, whatever wrote it.
set(readme_text ${CMAKE_CURRENT_BINARY_DIR}/README.unix.txt)  # as the writer writes it
set(readme_template ${CMAKE_CURRENT_SOURCE_DIR}/windows-zip/README.txt.in)
write_text(readme ${readme_text} DEPENDS ${readme_template} OPTIONS --template ${readme_template})
set(readme ${CMAKE_CURRENT_BINARY_DIR}/${WINDOWS_README})
set(windows_text ${CMAKE_CURRENT_SOURCE_DIR}/windows-zip/windows_text.cmake)
add_custom_command(OUTPUT ${readme}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${readme_text} -DOUTPUT=${readme} -P ${windows_text}
  DEPENDS ${readme_text} ${windows_text}
  COMMENT "Writing the Windows README with Windows's line endings"
  VERBATIM)
add_custom_target(installed_data ALL DEPENDS ${readme})
add_dependencies(installed_data program_facts_json)

# Everything at the top of the zip's folder, where a double-click finds it.
install(TARGETS ${VIEWER_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${readme} DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME ${WINDOWS_LICENSE})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${WINDOWS_ZIP_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
