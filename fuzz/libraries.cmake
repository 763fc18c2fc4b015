# The Qt-free libraries the fuzz targets link, shared by the libFuzzer builds here and by the
# replays of tests/replay/, which link the same targets to a plain main.
set(VARNELIO_FUZZ_LIBS "")
foreach(lib varnelio_import varnelio_model varnelio_imaging varnelio_resource_formats varnelio_settings)
  if(TARGET ${lib})
    list(APPEND VARNELIO_FUZZ_LIBS ${lib})
  endif()
endforeach()
