#!/usr/bin/env bash
# The program must run on a bare Windows: it may import only DLLs that every
# Windows has. check_imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 exe=$2
# Windows' own: the kernel, the window system, GDI, the input methods and the
# C runtime every Windows ships.
allowed="kernel32.dll user32.dll gdi32.dll imm32.dll msvcrt.dll advapi32.dll shell32.dll"
dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/{print tolower($3)}')
[ -n "$dlls" ] || { echo "FAIL: no imports found in $exe" >&2; exit 1; }
for dll in $dlls; do
  case " $allowed " in
    *" $dll "*) ;;
    *) echo "FAIL: $exe imports $dll, which Windows does not ship" >&2; exit 1 ;;
  esac
done
echo "imports: $dlls" | tr '\n' ' '
echo
echo "PASS"
