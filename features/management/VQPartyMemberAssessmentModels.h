#pragma once
// The records of the member join approvals: a pending applicant, the applicant's details with the
// display names of the current choices, and the ids of those choices as the audit sends them.
#include <string>

#include "platform/base/ModelMapping.h"

struct VQPartyMemberAssessmentModel {
  std::string staffId;    // "id"
  std::string staffName;  // "name"

  static const base::KeyTable<VQPartyMemberAssessmentModel>& keyTable();
};

struct VQPartyMemberAssessmentDetailModel {
  std::string staffId;     // "id"
  std::string staffName;   // "name"
  std::string phoneNum;    // "mobile"
  std::string branchId;    // "branch_id"
  std::string branchName;  // "branch_name"
  // Filled here with the names of the current choices, never read from a reply.
  std::string partyMemberType;
  std::string administrativeRankLevel;
  std::string isLeadingCadre;

  static const base::KeyTable<VQPartyMemberAssessmentDetailModel>& keyTable();
};

struct VQPartyMemberAssessmentUploadModel {
  std::string partyMemberId;
  std::string administrativeRankLevelId;
  std::string isLeadingCadre;  // "1" or "0"
};
