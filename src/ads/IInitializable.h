#pragma once
// Something set up once by an explicit Init.
namespace Tovak::Ads {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
};

} // namespace Tovak::Ads
