// The App library is the sum of its layers; see CMakeLists.txt.
