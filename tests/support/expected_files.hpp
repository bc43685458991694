// The mission files batches must write, in the order they must write them, spelled out here
// rather than taken from the catalogue, so a test cannot agree with a wrong catalogue.
#pragma once

#include <string>
#include <vector>

namespace hw::test::expected {

inline const std::vector<std::string> battle2 = {"B2M1FW.TIE", "B2M2BW.TIE", "B2M3IW.TIE",
                                                 "B2M4GW.TIE", "B2M5FW.TIE"};
inline const std::vector<std::string> battle6 = {"B6M1AW.TIE", "B6M2AW.TIE", "B6M3GW.TIE",
                                                 "B6M4GW.TIE"};
inline const std::vector<std::string> all_battles = {
    "B1M1FM.TIE", "B1M2FM.TIE", "B1M3BM.TIE", "B1M4IM.TIE", "B1M5GM.TIE", "B1M6GM.TIE",
    "B2M1FW.TIE", "B2M2BW.TIE", "B2M3IW.TIE", "B2M4GW.TIE", "B2M5FW.TIE", "B3M1BM.TIE",
    "B3M2BM.TIE", "B3M3FM.TIE", "B3M4GM.TIE", "B3M5BM.TIE", "B3M6GM.TIE", "B4M1FM.TIE",
    "B4M2BM.TIE", "B4M3BM.TIE", "B4M4IM.TIE", "B4M5GM.TIE", "B5M1IW.TIE", "B5M2GW.TIE",
    "B5M3GW.TIE", "B5M4AW.TIE", "B5M5GW.TIE", "B6M1AW.TIE", "B6M2AW.TIE", "B6M3GW.TIE",
    "B6M4GW.TIE", "B7M1AM.TIE", "B7M2AM.TIE", "B7M3AW.TIE", "B7M4DW.TIE", "B7M5DM.TIE"};
inline const std::vector<std::string> set2 = {"HI1W.TIE", "HI2W.TIE", "HI3M.TIE", "HI4M.TIE"};
inline const std::vector<std::string> set4 = {"HA1W.TIE", "HA2W.TIE", "HA3M.TIE", "HA4M.TIE"};
inline const std::vector<std::string> all_sets = {
    "HF1W.TIE", "HF2W.TIE", "HF3M.TIE", "HF4M.TIE", "HI1W.TIE", "HI2W.TIE", "HI3M.TIE", "HI4M.TIE",
    "HB1W.TIE", "HB2W.TIE", "HB3M.TIE", "HB4M.TIE", "HA1W.TIE", "HA2W.TIE", "HA3M.TIE", "HA4M.TIE",
    "HG1W.TIE", "HG2W.TIE", "HG3M.TIE", "HG4M.TIE", "HD1W.TIE", "HD2W.TIE", "HD3M.TIE", "HD4M.TIE"};

}  // namespace hw::test::expected
