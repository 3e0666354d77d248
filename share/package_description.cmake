# Read by cpack before it packs: the package's long description, with each
# program's summary from the programs' facts.
file(READ "${CPACK_ORBITVIEWERS_FACTS}" facts)
set(description "Three small interactive 3-D graphics programs on freeglut, GLU and the
OpenGL fixed-function pipeline. Each opens one window and animates its
scene; the keyboard steers a camera that circles the scene, and the mouse
buttons stop or release the motion.
")
foreach(name ${CPACK_ORBITVIEWERS_PROGRAMS})
  string(JSON summary GET "${facts}" programs ${name} summary)
  # Two leading spaces: CPack keeps the line as it is (a list).
  string(APPEND description "\n  ${name}: ${summary}")
endforeach()
# CPack strips the last line; an empty one it drops, keeping the list intact.
set(CPACK_PACKAGE_DESCRIPTION "${description}\n")
