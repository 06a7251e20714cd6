if(CFITSIO_FOUND)
  ombra_test(cli_fits_info_tests SOURCES fits_info_test.cpp ../imagefiles/cfitsio_writer.cpp
             LIBS PkgConfig::CFITSIO nlohmann_json::nlohmann_json)
  add_dependencies(cli_fits_info_tests ombra-cli)
  if(TARGET ombra-mktransit)
    add_dependencies(cli_fits_info_tests ombra-mktransit)
  endif()
endif()
