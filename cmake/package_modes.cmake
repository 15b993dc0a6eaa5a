# Run by cpack on the staged files before it packs them: every folder 0755
# and every file 0644, or 0755 where its owner may run it, so that the
# packages carry the same modes whatever the builder's umask made of them.
# The staging folder itself too: the source package's top folder is it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_DIRECTORY}")
set(public_folder OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(public_file OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  elseif(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" PERMISSIONS ${public_folder})
  else()
    execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_executable)
    if(not_executable)
      file(CHMOD "${path}" PERMISSIONS ${public_file})
    else()
      file(CHMOD "${path}" PERMISSIONS ${public_folder})
    endif()
  endif()
endforeach()
