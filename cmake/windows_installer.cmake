# The Windows installer: a per-user .msi of uzu15.exe and its licence texts,
# built with wixl from packaging/windows/uzu15.wxs. Its tests (tests/windows)
# install it under Wine.
find_program(WIXL wixl REQUIRED)
set(UZU15_MSI ${CMAKE_BINARY_DIR}/uzu15-${PROJECT_VERSION}-windows-x64.msi)
set(msi_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
add_custom_command(
  OUTPUT ${UZU15_MSI}
  COMMAND ${msi_dir}/make_msi.sh ${UZU15_MSI} ${PROJECT_VERSION} $<TARGET_FILE:uzu15> ${UZU15_ICON}
  DEPENDS uzu15 ${UZU15_ICON} ${msi_dir}/uzu15.wxs ${msi_dir}/make_msi.sh ${msi_dir}/copy_licences.sh
          ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Building the Windows installer")
add_custom_target(msi ALL DEPENDS ${UZU15_MSI})
