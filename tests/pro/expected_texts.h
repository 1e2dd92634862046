#pragma once
// The console texts of wexpro as a user sees them, for the tests of the entry and of the
// program itself.
#include <string>
#include <string_view>

namespace wex::testing {

inline const std::string kBanner =
    "                    Wexil! 2.0 pro - File encoding software\n"
    "    ========================================================\n";

// The usage text of a program started as `name`, without colours.
inline std::string ExpectedUsage(std::string_view name) {
  const std::string n(name);
  return n + " [-oOrig_file] [-yCryp_file] [-eDecryp_file] [-pPass] [-c|-d] [-x[0|s]]\n" +
         R"~( -o : [dr:\path\] name of the original file (no wildcards !), { WEXILED!.TXT }
 -y : [dr:\path\] name of the coded file (*.ext [encoding]),  { WEXILED!.WEX }
 -e : [dr:\Pfad\] name of the decoded  file (*.ext  allowed), { WEXILED!.DEC }
 -v : [dr:\Pfad\] name of the file viewer
 -c : code specified file immediately (for usage in batch files)
 -d : decode specified file immediately
 -x : erase original file when it's coded
 -x0: Overwrite file with "00" bytesa before erasing
 -xs: Erase file following safety standard DOD 5220.22-M
 -p : password specification - you mustn't use separation characters here !!
     If you want to do that, use the DOS "set" command to define the variable
     "PWORD", put your password there (in quotation marks "") and use as option
     just -p (without specification).
Example : SET PWORD="<my key | a/b>"
          )~" +
         n + R"~( -x -p -oMyFile.txt -yMySecret.wex -c
          SET PWORD="              " {delete password for your own safety !!}
This will code myfile.txt to mysecret.wex using the password <my key | a/b>
and erase myfile.txt afterwards.
You should not use qoutation marks in this case.
Otherwise prefer typing the password while the program is running.

)~";
}

}  // namespace wex::testing
