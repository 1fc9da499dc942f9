# A plain library's users see its headers through a tree in the build
# directory that holds only that library's folder, so that `#include
# "render/..."` compiles only where render is linked: the layering is checked
# by the compiler, not by convention. Each header there forwards to the
# source, so an edit never needs a copy; the tree follows added and removed
# headers at the next build.
# Called from the library's own folder, whose name is `folder`; the desktop
# build and the web page's build both use it.
function(vevuvi_public_headers target folder)
  set(tree ${CMAKE_BINARY_DIR}/include/${target})
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  file(GLOB stale RELATIVE ${tree}/${folder} ${tree}/${folder}/*.h)
  list(REMOVE_ITEM stale ${headers})
  foreach(header IN LISTS stale)
    file(REMOVE ${tree}/${folder}/${header})
  endforeach()
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${tree}/${folder}/${header}
         CONTENT "#include \"${source}/${header}\"\n")
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${tree}>)
endfunction()
