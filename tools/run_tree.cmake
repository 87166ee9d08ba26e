# velmire_run_tree(target source_dir output_dir): converts every text file of a
# lib tree from UTF-8 to Shift_JIS and copies the binary ones, so the program
# only ever reads Shift_JIS. Files the game writes there (saves, scores, caches)
# are never touched.
function(velmire_run_tree target source_dir output_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${source_dir} ${source_dir}/*)
  set(outputs "")
  foreach(rel ${files})
    set(in ${source_dir}/${rel})
    set(out ${output_dir}/${rel})
    get_filename_component(ext ${rel} EXT)
    string(TOLOWER "${ext}" ext)
    if(ext MATCHES "\\.(bmp|png|wav|ogg|ico|raw)$")
      add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${in} ${out}
        DEPENDS ${in} VERBATIM)
    else()
      add_custom_command(OUTPUT ${out} COMMAND to_cp932 ${in} ${out} ${rel}
        DEPENDS ${in} to_cp932 VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
