#pragma once
// The arena's older translation table.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct TraducaoFeedback {
  std::string traducaoRef;
  std::vector<std::string> traducoes;
  template <class V>
  void Fields(V& v) {
    v("traducaoRef", traducaoRef);
    v("traducoes", traducoes);
  }
};

// The arena's feedback texts as a data asset ("Config/ArenaTexts").
struct ArenaTexts {
  std::vector<TraducaoFeedback> traducaoFeedback;
  template <class V>
  void Fields(V& v) {
    v("traducaoFeedback", traducaoFeedback);
  }
};

struct Traducao {
  std::string traducaoRef;
  // The labels the text goes to.
  std::vector<std::function<void(const std::string&)>> traducaoText;
  std::vector<std::string> traducoes;
};

class IdiomaConfig : public engine::Component {
 public:
  std::vector<TraducaoFeedback> traducaoFeedback;
  int idioma = 0;
  std::vector<Traducao> traducao;

  // Texts at `idioma`; empty (logged) for a record or language outside the lists.
  std::string GetTranslateFeedback(int index) const;
  std::string GetTranslate(int index) const;
  int GetIdioma() const { return idioma; }
  int GetLanguage() const { return idioma; }
  void Traduzir(int idiomaID);
  static void SaveLanguage(int languageID);
};
