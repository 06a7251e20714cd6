# Makes the installation's default datasets (the transits of Venus of 2004
# and 2012, one image every 10 minutes) when the installation has no dataset
# table yet; an existing table, and the datasets it names, are left alone.
#   cmake -DMKTRANSIT=<ombra-mktransit> -DDATA_DIR=<installation> -P default_datasets.cmake
if(EXISTS "${DATA_DIR}/Datasets.csv")
  return()
endif()
foreach(preset venus-2004 venus-2012)
  message(STATUS "Making the default dataset ${preset} in ${DATA_DIR}")
  execute_process(COMMAND "${MKTRANSIT}" --preset ${preset} --cadence-min 10 --out "${DATA_DIR}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ombra-mktransit could not make ${preset} in ${DATA_DIR}")
  endif()
endforeach()
