# The sample game beside the executable: resources/ copied, the DejaVu fonts
# the settings name added, and everything packed into resources.pak except
# url.txt and the physics files, which the game reads only as loose files.
set(GAME_RESOURCES ${PROJECT_BINARY_DIR}/resources)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
set(GAME_FONTS
  ${DEJAVU_DIR}/DejaVuSans.ttf ${DEJAVU_DIR}/DejaVuSans-Bold.ttf
  ${DEJAVU_DIR}/DejaVuSerif.ttf ${DEJAVU_DIR}/DejaVuSerif-Bold.ttf)
file(GLOB_RECURSE game_resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)

add_custom_command(OUTPUT ${GAME_RESOURCES}/resources.pak
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${GAME_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${GAME_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_RESOURCES}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${GAME_FONTS} ${GAME_RESOURCES}/fonts/
  COMMAND pakpack ${GAME_RESOURCES}/resources.pak ${PROJECT_BINARY_DIR} resources
          --exclude resources/url.txt --exclude "*_phys*" --exclude resources/resources.pak
  DEPENDS ${game_resource_files} ${GAME_FONTS} pakpack
  COMMENT "Packing the sample game"
  VERBATIM)
add_custom_target(game_resources ALL DEPENDS ${GAME_RESOURCES}/resources.pak)
add_dependencies(ostrel game_resources)
